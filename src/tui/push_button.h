#pragma once
// Push buttons, hot-key items and fixed text: the simple items of a form.

#include <string>

#include "tui/item.h"

namespace kolvar::tui {

/// A button with a "~x~" label (" ~S~ave "). Enter, Space, its hot key (Alt plus the marked
/// letter, or the key given to SetHotKey) and a left click press it: the key operation then
/// returns its action. Drawn in the push-button colours; disabled in fieldInactive.
class PushButton : public Item {
 public:
  PushButton(int id, int column, int row, std::string label, FormAction action,
             std::string helpLine = {});

  void SetCaption(std::string caption);
  /// Overrides the hot key taken from the caption (0 leaves the button without one).
  void SetHotKey(KeyCode key) { hotKey_ = key; }

  KeyCode HotKey() const override { return hotKey_; }
  FormAction OnHotKey(Form& form) override;
  void Draw(Painter& painter, bool active) const override;
  FormAction HandleKey(Form& form, const InputEvent& event) override;

 private:
  std::string caption_;
  FormAction action_;
  KeyCode hotKey_;
};

/// A key mapped to an action inside a form (F1 -> DoneAction, PgDn -> NextPageAction). Never
/// active, never drawn.
class HotKeyItem : public Item {
 public:
  HotKeyItem(KeyCode key, FormAction action, int id = 0)
      : Item(id, 0, 0, 0, 0), key_(key), action_(action) {}

  bool Focusable() const override { return false; }
  KeyCode HotKey() const override { return key_; }
  FormAction OnHotKey(Form&) override { return action_; }
  void Draw(Painter&, bool) const override {}

 private:
  KeyCode key_;
  FormAction action_;
};

/// Fixed text in the window body colour (or a colour of its own); never active.
class TextItem : public Item {
 public:
  TextItem(int column, int row, std::string text, int id = 0);

  const std::string& Text() const { return text_; }
  /// Replaces the text; the item keeps the width of the longest text it has shown, so the
  /// rest of an older, longer text is blanked.
  void SetText(std::string text);
  /// 0 means the window body colour.
  void SetColor(Attribute attr) { attr_ = attr; }

  bool Focusable() const override { return false; }
  KeyCode HotKey() const override { return kKeyNone; }
  void Draw(Painter& painter, bool active) const override;

 private:
  std::string text_;
  Attribute attr_ = 0;
};

}  // namespace kolvar::tui
