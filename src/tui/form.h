#pragma once
// A form: items in Tab order, run pass by pass. A pass ends with the FormAction that ended it
// and the next pass resumes at the item that was active.
//
//   tui::Window window(ui, tui::Rect{20, 10, 60, 20}, tui::BorderStyle::Single, "View which
//   form?"); window.Show(); tui::Form form(ui, window); form.Make<tui::PushButton>(101, 2, 2, "
//   ~B~illing Summary  ", tui::DialogAction(0))
//       .SetHelpLine("Retrieve a list of all costs");
//   form.Make<tui::PushButton>(199, 30, 2, "  ~D~one  ", tui::FormAction::CancelAction);
//   for (;;) {
//     tui::FormAction a = form.RunPass();
//     if (a == tui::FormAction::DoneAction || a == tui::FormAction::CancelAction) break;
//     ...  // act on a, then run the next pass
//   }

#include <functional>
#include <memory>
#include <vector>

#include "tui/item.h"
#include "tui/ui.h"

namespace kolvar::tui {

class Window;

/// Runs its items. Keys go first to the active item, then to the hot keys of the enabled
/// items (the active item first, then in form order), then to the form's navigation keys
/// (Tab and Down: next item; Shift-Tab and Up: previous; F10: DoneAction; Esc: CancelAction;
/// changeable with SetKey). NextFieldAction and PreviousFieldAction move the focus among the
/// enabled focusable items; HelpAction calls the help hook with the active item's id; every
/// other action but NoAction ends the pass. A left click on an enabled item makes it active
/// and hands it the click.
class Form {
 public:
  /// Items count from (originColumn, originRow) as their (1, 1).
  explicit Form(Ui& ui, int originColumn = 1, int originRow = 1);
  /// Items count from the first cell inside the window's border.
  Form(Ui& ui, const Window& window);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  /// Adds an item the caller keeps alive for as long as the form; returns it.
  template <class T>
  T& Add(T& item) {
    items_.push_back(&item);
    return item;
  }
  /// Creates an item owned by the form.
  template <class T, class... Args>
  T& Make(Args&&... args) {
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *item;
    owned_.push_back(std::move(item));
    items_.push_back(&ref);
    return ref;
  }

  /// One pass: draws every item, activates the active one (the first enabled focusable item
  /// when there is none or it was disabled), then handles events until an action ends it.
  FormAction RunPass();

  /// Makes the item with that id the active one (now, or at the next pass); false when no
  /// enabled focusable item has the id.
  bool SetActive(int id);
  bool SetActive(Item& item);
  Item* Active() const { return active_; }
  /// The active item's id, or 0 when there is none.
  int ActiveId() const { return active_ ? active_->Id() : 0; }
  /// The first item with that id, or nullptr.
  Item* Find(int id) const;
  const std::vector<Item*>& Items() const { return items_; }

  /// Maps a navigation key to an action (NoAction removes the mapping).
  void SetKey(KeyCode key, FormAction action);
  /// The help hook, called with the active item's id on HelpAction; the pass goes on.
  void SetHelpHook(std::function<void(int id)> hook) { helpHook_ = std::move(hook); }

  /// Draws every item with its label.
  void DrawAll();
  /// Draws one item with its label in its current state.
  void Redraw(Item& item);

  Ui& GetUi() { return ui_; }
  Painter& GetPainter() { return painter_; }

 private:
  bool Usable(const Item* item) const;
  void Enter(Item* item);
  void Leave();
  void FocusTo(Item* item);
  void MoveFocus(int step);
  FormAction Dispatch(const InputEvent& event);
  FormAction DispatchMouse(const InputEvent& event);
  Item* FirstUsable() const;
  void DrawLabel(const Item& item, bool active);

  Ui& ui_;
  int originColumn_;
  int originRow_;
  Painter painter_;
  std::vector<Item*> items_;
  std::vector<std::unique_ptr<Item>> owned_;
  std::vector<std::pair<KeyCode, FormAction>> keys_;
  std::function<void(int)> helpHook_;
  Item* active_ = nullptr;
  bool inPass_ = false;
};

}  // namespace kolvar::tui
