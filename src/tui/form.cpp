/*
 * Runs the event loop of a form and tracks which item has the focus. RunPass picks the starting
 * item, draws, then feeds each event to Dispatch, which turns it into a FormAction; the loop
 * handles focus moves and help itself and returns an action that EndsPass accepts. Focus changes
 * go through Leave and Enter, which keep release, activation, help line and redraw in step.
 * active_ outlives a pass, while inPass_ tells whether it is live on screen or just the place to
 * resume.
 */
#include "tui/form.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "tui/hot_text.h"
#include "tui/window.h"

namespace kolvar::tui {

namespace {

bool IsMouse(KeyCode key) {
  return key == kMouseLeft || key == kMouseRight || key == kMouseDoubleClick;
}

}  // namespace

Form::Form(Ui& ui, int originColumn, int originRow)
    : ui_(ui),
      originColumn_(originColumn),
      originRow_(originRow),
      painter_(ui.GetScreen(), ui.Colors(), originColumn, originRow),
      keys_{{kKeyTab, FormAction::NextFieldAction},
            {kKeyDown, FormAction::NextFieldAction},
            {kKeyShiftTab, FormAction::PreviousFieldAction},
            {kKeyUp, FormAction::PreviousFieldAction},
            {kKeyF10, FormAction::DoneAction},
            {kKeyEsc, FormAction::CancelAction}} {}

Form::Form(Ui& ui, const Window& window) : Form(ui, window.InsideLeft(), window.InsideTop()) {}

bool Form::Usable(const Item* item) const {
  return item != nullptr && item->Enabled() && item->Focusable();
}

Item* Form::FirstUsable() const {
  for (Item* item : items_)
    if (Usable(item)) return item;
  return nullptr;
}

Item* Form::Find(int id) const {
  for (Item* item : items_)
    if (item->Id() == id) return item;
  return nullptr;
}

// An unusable item does not stop the search, so with a duplicate id the first usable one wins,
// where Find returns the first of either kind.
bool Form::SetActive(int id) {
  for (Item* item : items_)
    if (item->Id() == id && Usable(item)) return SetActive(*item);
  return false;
}

// Refuses an item that is not in items_. During a pass the change takes effect at once through
// Leave and Enter; outside one just the pointer is set, and the next RunPass activates the item.
bool Form::SetActive(Item& item) {
  if (!Usable(&item) || std::find(items_.begin(), items_.end(), &item) == items_.end())
    return false;
  if (inPass_)
    FocusTo(&item);
  else
    active_ = &item;
  return true;
}

void Form::SetKey(KeyCode key, FormAction action) {
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                             [key](const auto& entry) { return entry.first == key; }),
              keys_.end());
  if (action != FormAction::NoAction) keys_.emplace_back(key, action);
}

void Form::DrawLabel(const Item& item, bool active) {
  if (item.Label().empty()) return;
  const Palette& p = ui_.Colors();
  const int width = VisibleLength(item.Label());
  const Attribute normal = active ? p.labelActive : p.labelInactive;
  const Attribute hot = active ? p.labelActiveHotkey : p.labelInactiveHotkey;
  // For an item at column 10 and a visible width of 4, the label covers columns 5 to 8 and column
  // 9 stays blank.
  painter_.HotText(item.Column() - 1 - width, item.Row(), item.Label(), normal, hot);
}

void Form::Redraw(Item& item) {
  const bool active = &item == active_ && inPass_;
  DrawLabel(item, active);
  if (active) painter_.HideCursor();
  item.Draw(painter_, active);
}

void Form::DrawAll() {
  for (Item* item : items_)
    if (item != active_) Redraw(*item);
  // The active item last, so that its cursor is the one left standing.
  if (active_) Redraw(*active_);
}

void Form::Enter(Item* item) {
  active_ = item;
  if (!item) return;
  ui_.ShowHelpLine(item->HelpLine());
  item->Activate(*this);
  Redraw(*item);
}

// active_ is still the item while Release runs, null during the redraw so that the item is drawn
// inactive, and then restored so that the next pass can resume there.
void Form::Leave() {
  Item* item = active_;
  if (!item) return;
  item->Release(*this);
  ui_.ClearHelpLine();
  active_ = nullptr;
  Redraw(*item);
  active_ = item;
}

void Form::FocusTo(Item* item) {
  if (item == active_) return;
  Leave();
  Enter(item);
}

void Form::MoveFocus(int step) {
  const int n = static_cast<int>(items_.size());
  if (n == 0) return;
  int start = 0;
  for (int i = 0; i < n; ++i)
    if (items_[i] == active_) start = i;
  // With no active item, the first candidate is item 0 going forward and item n - 1 going back.
  if (!active_) start = step > 0 ? n - 1 : 0;
  // Tries n places, ending at the start itself, where FocusTo does nothing. The double modulo
  // keeps the index from going negative: with n = 3, start 0 and step -1, -1 becomes 2.
  for (int k = 1; k <= n; ++k) {
    Item* candidate = items_[((start + step * k) % n + n) % n];
    if (Usable(candidate)) {
      FocusTo(candidate);
      return;
    }
  }
}

FormAction Form::DispatchMouse(const InputEvent& event) {
  const int column = event.column - originColumn_ + 1;
  const int row = event.row - originRow_ + 1;
  Item* hit = nullptr;
  // The active item first: it may overlap others (an open list over its neighbours).
  if (active_ && active_->Enabled() && active_->Contains(column, row)) hit = active_;
  for (size_t i = 0; !hit && i < items_.size(); ++i)
    if (items_[i]->Enabled() && items_[i]->Contains(column, row)) hit = items_[i];
  if (!hit) return FormAction::NoAction;
  if (hit->Focusable()) FocusTo(hit);
  InputEvent local = event;
  local.column = column;
  local.row = row;
  const FormAction action = hit->HandleKey(*this, local);
  // KeyNotUsed stops here, so a click does not fall through to the hot keys or the navigation
  // keys.
  return action == FormAction::KeyNotUsed ? FormAction::NoAction : action;
}

FormAction Form::Dispatch(const InputEvent& event) {
  if (IsMouse(event.key)) return DispatchMouse(event);
  if (active_) {
    const FormAction action = active_->HandleKey(*this, event);
    if (action != FormAction::KeyNotUsed) return action;
  }
  auto owns = [&](Item* item) {
    return item && item->Enabled() && item->HotKey() != kKeyNone && item->HotKey() == event.key;
  };
  Item* owner = owns(active_) ? active_ : nullptr;
  for (size_t i = 0; !owner && i < items_.size(); ++i)
    if (owns(items_[i])) owner = items_[i];
  if (owner) {
    if (owner->Focusable()) FocusTo(owner);
    return owner->OnHotKey(*this);
  }
  for (const auto& [key, action] : keys_)
    if (key == event.key) return action;
  return FormAction::NoAction;
}

FormAction Form::RunPass() {
  if (active_ && !Usable(active_)) {
    // The item was disabled between passes: resume at the next one that can be used.
    Item* disabled = active_;
    active_ = nullptr;
    const auto at = std::find(items_.begin(), items_.end(), disabled);
    // The search does not wrap; if nothing after the disabled item is usable, FirstUsable below
    // starts again from the top.
    for (auto it = at; it != items_.end() && !active_; ++it)
      if (Usable(*it)) active_ = *it;
  }
  if (!active_) active_ = FirstUsable();
  // Leaves the pass state sound even when reading keys throws (a test script running dry).
  const ScopeExit passEnds([this] { inPass_ = false; });
  inPass_ = true;
  Item* first = active_;
  // Cleared so that DrawAll draws the items as inactive; Enter then activates and redraws the
  // first one. With no usable item Enter does nothing, and the loop still serves hot keys and
  // keys_.
  active_ = nullptr;
  DrawAll();
  Enter(first);
  for (;;) {
    const InputEvent event = ui_.ReadEvent();
    const FormAction action = Dispatch(event);
    switch (action) {
      case FormAction::NextFieldAction:
        MoveFocus(+1);
        break;
      case FormAction::PreviousFieldAction:
        MoveFocus(-1);
        break;
      case FormAction::HelpAction:
        if (helpHook_) helpHook_(ActiveId());
        break;
      default:
        break;
    }
    if (EndsPass(action)) {
      Leave();
      return action;
    }
    if (active_) Redraw(*active_);
  }
}

}  // namespace kolvar::tui
