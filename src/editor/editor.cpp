/*
 * Runs a full-screen editor around one current design, held twice: as fields in form_ and as a
 * record in state_. BuildForms makes two pages whose fields point into form_; then each turn of
 * RunCommandLoop runs a form pass, dispatches the action that ended it, and brings form and record
 * back into agreement. An edit flows from form to record, through the recalculation, and back to
 * the form, so code that changes the record directly must refresh the form before the next copy
 * back. Enabling follows a separate path, where ApplyModeAndPage weighs rules against mode, page
 * and file position.
 */
#include "editor/editor.h"

#include "editor/command_rules.h"
#include "editor/main_screen.h"
#include "form/load_design.h"
#include "model/recalculate.h"
#include "tui/message_box.h"

namespace kolvar {

using tui::FormAction;

namespace {

/// One menu button of the column at 69.
struct ButtonSpec {
  const char* label;
  int row;
  tui::KeyCode hotKey;  // 0: Alt plus the marked letter
  FormAction action;
  // Ties the button to the rest of the editor: DispatchButton selects its branch by this id, and
  // AddSwitch looks up the enabling rule with it.
  int id;
  const char* help;
};

// Entries with ButtonAction share one action and are told apart by id in DispatchButton; the
// others carry an action that RunCommand handles directly. The index of an entry is also the index
// of its button in buttons_, so both pages rely on this order.
constexpr ButtonSpec kButtons[] = {
    {" Page ~1~ ", 3, tui::kKeyAlt1, FormAction::PreviousPageAction, kPage1Button,
     "Return to Page 1"},
    {" Page ~2~ ", 5, tui::kKeyAlt2, FormAction::NextPageAction, kPage2Button,
     "Go to Page 2 (Equipment Layout)"},
    {"  ~O~pen  ", 9, 0, FormAction::OpenAction, kOpenButton, "Open an Index File."},
    {" ~A~ppend ", 11, 0, FormAction::AppendAction, kAppendButton,
     "Append present Mech to the end of an Index File. (Copy)"},
    {" ~C~reate ", 13, 0, FormAction::ButtonAction, kCreateButton,
     "Create a New Mech from Scratch."},
    {"  ~S~ave  ", 15, 0, FormAction::ButtonAction, kSaveButton,
     "Save this mech to index file at present position."},
    {"  ~N~ext  ", 19, 0, FormAction::ButtonAction, kNextButton,
     "Proceed to the next Mech in the Index File."},
    {"  ~P~rev  ", 21, 0, FormAction::ButtonAction, kPrevButton,
     "Back up to the previous Mech in the Index File."},
    {"  ~L~ist  ", 23, 0, FormAction::ButtonAction, kListButton, "List Mecha in the Index File."},
    {" ~D~elete ", 25, 0, FormAction::ButtonAction, kDeleteButton,
     "Tag and Delete Mecha from the Index File."},
    {"  ~M~ove  ", 27, 0, FormAction::ButtonAction, kMoveButton,
     "Move a Mech to another place in the Index File."},
    {"  ~E~dit  ", 31, 0, FormAction::ButtonAction, kEditButton, "Edit the present Mech record."},
    {" ~B~rowse ", 33, 0, FormAction::ButtonAction, kBrowseButton,
     "Stop editing and return to browsing the Index File."},
    {"  ~V~iew  ", 37, 0, FormAction::ButtonAction, kViewButton,
     "Get a list of expenses for the mech."},
    {"  ~H~elp  ", 41, 0, FormAction::HelpAction, kHelpButton,
     "Seek further guidance from the machine!"},
    {"  ~U~til  ", 43, 0, FormAction::ButtonAction, kUtilButton, "Color Configuration Menu"},
    {"  ~Q~uit  ", 45, 0, FormAction::DoneAction, kQuitButton, "Stop this nonsense and go home."},
};

constexpr int kMenuColumn = 69;

/// A data field's help line with the undo keys at the right end of the message line (data
/// fields are reached only in edit mode, where the keys work).
std::string WithUndoKeys(std::string_view help) {
  constexpr std::string_view kKeys = "Ctrl-Z Undo  Ctrl-Y Redo";
  constexpr size_t kWidth = 80;
  // The keys take 24 columns and need a gap of two, so help of up to 54 characters gets them and
  // longer help is returned unchanged. A help text of 27 characters is padded to 56, and the keys
  // then fill the line to exactly 80.
  if (help.size() + 2 + kKeys.size() > kWidth) return std::string(help);
  std::string line(help);
  line.resize(kWidth - kKeys.size(), ' ');
  return line.append(kKeys);
}

}  // namespace

Editor::Editor(tui::Ui& ui, const DataTables& tables, std::string fileName)
    : ui_(ui), tables_(tables), fileName_(std::move(fileName)) {
  // FormToRecordNow and DrawStatus dereference this pointer, so it is set before a design is
  // loaded; RecordToFormNow later points it at the list for the design's own tech base. It points
  // into the caller's tables, which must outlive the editor.
  state_.equipmentList = &tables_.equipment.ForTechBase(0);
}

Editor::~Editor() = default;

// ---------------------------------------------------------------- forms

void Editor::BuildForms() {
  page1_ = std::make_unique<tui::Form>(ui_, 1, 1);
  page2_ = std::make_unique<tui::Form>(ui_, 1, 1);
  // The name field is made once and added to both pages, so they show the same text. items_ owns
  // it and the forms receive a reference; growing the vector moves the owning pointers but not the
  // field itself, so the reference stays valid.
  auto& name = *items_.emplace_back(
      std::make_unique<NameField>(kNameFieldId, 20, 4, 41, form_.name,
                                  [this](const NameState& before) { return NameChanged(before); }));
  name.SetLabel("Name:");
  name.SetHelpLine(WithUndoKeys("Enter the name of the mech."));
  AddSwitch(name, &form_.name.enabled);

  // F1 finishes like F10; PgDn and PgUp turn the page; Up and Down move like Shift-Tab and Tab.
  // Ctrl-Z and Ctrl-Y undo and redo.
  auto addHotKeys = [](tui::Form& form, tui::KeyCode pageKey, FormAction pageAction) {
    for (auto [key, action] :
         {std::pair{tui::kKeyF1, FormAction::DoneAction}, std::pair{pageKey, pageAction},
          std::pair{tui::kKeyUp, FormAction::PreviousFieldAction},
          std::pair{tui::kKeyDown, FormAction::NextFieldAction},
          std::pair{tui::kKeyCtrlZ, kUndoAction}, std::pair{tui::kKeyCtrlY, kRedoAction}})
      form.Make<tui::HotKeyItem>(key, action);
  };
  page1_->Add(name);
  AddPageOneFields(*page1_);
  AddButtons(*page1_);
  addHotKeys(*page1_, tui::kKeyPgDn, FormAction::NextPageAction);

  page2_->Add(name);
  AddRowFields(*page2_);
  AddButtons(*page2_);
  addHotKeys(*page2_, tui::kKeyPgUp, FormAction::PreviousPageAction);

  // services_ is looked up when help is asked for, not when the hook is made, so the services may
  // be set or replaced after the forms are built. Without a documentation service the hook does
  // nothing.
  const auto help = [this](int) {
    if (services_.showDocumentation) services_.showDocumentation();
  };
  page1_->SetHelpHook(help);
  page2_->SetHelpHook(help);
}

void Editor::AddPageOneFields(tui::Form& form) {
  struct ChoiceSpec {
    int id, column, row, width;
    ChoiceState* state;
    const char* label;
    const char* help;
  };
  // The choices are split in two lists so that fields join the form in a fixed sequence: these
  // from rows 6 to 11, then heat sinks and armor, then the list below for rows 21 to 28.
  const ChoiceSpec before[] = {
      {kTechField, 20, 6, 12, &form_.tech, "Tech:", "Tech Level of the mech."},
      {kTonnageField, 55, 6, 6, &form_.tonnage,
       "Total Tonnage: ", "*Scratch* *Scratch* Uh, gee boss, I dunno."},
      {kStructureField, 20, 7, 12, &form_.structure, "Internal Struct:", ""},
      {kEngineField, 20, 9, 12, &form_.engine, "Engine Type:", "XL vs. Standard Engine."},
      {kWalkField, 20, 11, 5, &form_.walk, "Walk/Run/Jump:", "Walk/Run MP."},
  };
  const ChoiceSpec after[] = {
      {kStrictnessField, 56, 21, 11, &form_.strictness,
       "Strictness:", "How strict are you on tonnage?"},
      {kDesignField, 56, 22, 11, &form_.design, "Design:", "Is it an OmniMech?"},
      {kLamGearField, 56, 23, 11, &form_.lamGear, "LAM Gear:", "LAM vs. Standard Mech"},
      {kBodyTypeField, 56, 24, 11, &form_.bodyType, "Body Type:", "Body Type"},
      {kTurretField, 56, 25, 11, &form_.turret,
       "Turret:", "As Per Level 3 Quad Mech Turret Rules."},
      {kUpperArmField, 56, 26, 11, &form_.upperArm,
       "Upper Arm Actuators:", "Does it have upper arm actuators?"},
      {kLowerArmField, 56, 27, 11, &form_.lowerArm,
       "Lower Arm Actuators:", "Does it have lower arm actuators?"},
      {kHandField, 56, 28, 11, &form_.hand, "Hand Actuators:", "Does it have hand actuators?"},
  };
  auto addChoice = [&](const ChoiceSpec& entry) {
    auto& field = static_cast<ChoiceField&>(*items_.emplace_back(std::make_unique<ChoiceField>(
        entry.id, entry.column, entry.row, entry.width, *entry.state)));
    field.SetLabel(entry.label);
    field.SetHelpLine(WithUndoKeys(entry.help));
    // The switch keeps the address of the flag inside form_, so whatever later changes the state
    // is picked up by SyncEnabled without registering the field again.
    AddSwitch(field, &entry.state->enabled);
    form.Add(field);
  };
  auto addNumber = [&](int id, int column, int row, NumberState& state, const char* label,
                       const char* help) {
    auto& field = *items_.emplace_back(std::make_unique<NumberField>(id, column, row, 2, state));
    field.SetLabel(label);
    field.SetHelpLine(WithUndoKeys(help));
    AddSwitch(field, &state.enabled);
    form.Add(field);
  };
  for (const ChoiceSpec& entry : before) addChoice(entry);
  addNumber(kHeatSinksField, 20, 13, form_.heatSinks,
            "HeatSinks:", "How Many Heat Sinks are installed on the mech?");
  addChoice({kHeatSinkTypeField, 23, 13, 8, &form_.heatSinkType, "",
             "What type of Heat Sink? (Standard, Double)"});
  addChoice({kArmorTypeField, 20, 16, 13, &form_.armorType, "Armor Type:", "Armor Type."});
  struct ArmorSpec {
    int column, row;
    const char* label;
    const char* help;
  };
  const ArmorSpec armor[7] = {{28, 22, "", "External Head Armor"},
                              {26, 23, "", "Front Center Torso Armor"},
                              {30, 23, "/", "Rear Center Torso Armor"},
                              {26, 24, "", "Front Side Torso Armor"},
                              {30, 24, "/", "Rear Side Torso Armor"},
                              {28, 25, "", "Arm Armor"},
                              {28, 26, "", "Leg Armor"}};
  // The index links three things: the position in the table, the field id counted from
  // kArmorHeadField, and the element of form_.armor. Reordering one alone would bind a field to
  // the wrong value. For example, i = 2 is the rear center torso at column 30, whose "/" label
  // separates it from the front value at column 26 of the same row.
  for (int i = 0; i < 7; ++i)
    addNumber(kArmorHeadField + i, armor[i].column, armor[i].row, form_.armor[i], armor[i].label,
              armor[i].help);
  for (const ChoiceSpec& entry : after) addChoice(entry);
}

void Editor::AddRowFields(tui::Form& form) {
  // Rows count from 1 for field ids but from 0 in form_.rows, and the first one stands on screen
  // row 8. So n = 3 uses rows[2] and is drawn on row 10.
  for (int n = 1; n <= kEquipmentRows; ++n) {
    RowState& row = form_.rows[n - 1];
    const int screenRow = n + 7;
    auto& item = *items_.emplace_back(std::make_unique<EquipmentItemField>(
        RowItemField(n), 2, screenRow, row.item, state_,
        [this](EquipmentItemField& field) { return ChooseEquipment(field); }));
    item.SetHelpLine(WithUndoKeys("Select Equipment"));
    AddSwitch(item, &row.item.enabled);
    auto& amount = *items_.emplace_back(
        std::make_unique<ChoiceField>(RowAmountField(n), 53, screenRow, 5, row.amount));
    amount.SetHelpLine(WithUndoKeys("How Much do you want of it?"));
    AddSwitch(amount, &row.amount.enabled);
    auto& location = *items_.emplace_back(
        std::make_unique<ChoiceField>(RowLocationField(n), 64, screenRow, 3, row.location));
    location.SetHelpLine(WithUndoKeys("Where do you want it?"));
    AddSwitch(location, &row.location.enabled);
    form.Add(item);
    form.Add(amount);
    form.Add(location);
  }
}

void Editor::AddButtons(tui::Form& form) {
  // Read once before the loop, because buttons_ grows inside it; testing it on each turn would
  // stop after the first button. The first page creates the buttons and the second adds the same
  // objects, so a button has one switch and one enabled state on both pages.
  const bool first = buttons_.empty();
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    if (first) {
      const ButtonSpec& entry = kButtons[i];
      auto button = std::make_unique<tui::PushButton>(entry.id, kMenuColumn, entry.row, entry.label,
                                                      entry.action, entry.help);
      if (entry.hotKey != 0) button->SetHotKey(entry.hotKey);
      AddSwitch(*button, nullptr);
      // The plain pointer must be taken before the next line moves ownership to items_; afterwards
      // the local button is null.
      buttons_.push_back(button.get());
      items_.push_back(std::move(button));
    }
    form.Add(*buttons_[i]);
  }
}

void Editor::AddSwitch(tui::Item& item, bool* enabled) {
  // A null flag marks a button, which ApplyModeAndPage enables directly. The rule may be null too,
  // and then mode and page leave the item alone.
  switches_.push_back({&item, enabled, RuleFor(item.Id())});
}

void Editor::SyncEnabled() {
  // Buttons are passed over, since they have no flag in the form state and keep what
  // ApplyModeAndPage last gave them.
  for (const Switch& entry : switches_)
    if (entry.enabled != nullptr) entry.item->SetEnabled(*entry.enabled);
}

// ---------------------------------------------------------------- modes

void Editor::ApplyModeAndPage(bool moveFocus) {
  const bool browse = state_.browseMode;
  const int page = state_.currentPage;
  // The rules judge a snapshot of these four values, so this method has to run again after a
  // command changes the mode, the page, the number of records or the current position.
  const ModeFacts facts{browse, page, index_.RecordCount(), currentPosition_};
  for (const Switch& entry : switches_) {
    if (entry.rule == nullptr) continue;
    const bool allowed = Allowed(*entry.rule, facts);
    // A field whose rule is byDesign can be switched off here but never on: when allowed, it keeps
    // the flag derived from the design. Once forced off, it needs RecordToFormNow to get that flag
    // back, which is why Dispatch shows the design again after a change of mode.
    if (entry.enabled == nullptr)
      entry.item->SetEnabled(allowed);  // a button
    else if (!allowed || !entry.rule->byDesign)
      *entry.enabled = allowed;  // else as the form set it when it showed the design
  }
  SyncEnabled();

  // Browse mode puts the focus on the button for the other page. Edit mode puts it on the name on
  // page 1 and on the first equipment item on page 2.
  if (moveFocus) {
    tui::Form& form = CurrentForm();
    if (browse)
      form.SetActive(page == 1 ? kPage2Button : kPage1Button);
    else
      form.SetActive(page == 1 ? kNameFieldId : kFirstItemFieldId);
  }
}

// ---------------------------------------------------------------- recalculation

void Editor::RecordToFormNow() {
  // The list has to match the record before the form is filled from it. After the user changes the
  // tech level, FormToRecordNow still reads the form with the list it was filled from, and the
  // list changes here on the way back.
  state_.equipmentList = &tables_.equipment.ForTechBase(state_.currentDesign.record.techBase);
  RecordToForm(state_.currentDesign, FormContext{*state_.equipmentList, !state_.browseMode}, form_);
  SyncEnabled();
}

void Editor::FormToRecordNow() {
  FormToRecord(form_, *state_.equipmentList, state_.currentDesign.record);
}

void Editor::LoadDesignNow(const MechRecord& record) {
  LoadDesign(record, tables_, state_.currentDesign);
  ++computations_;
  RecordToFormNow();
}

void Editor::Recalculate() {
  // The form holds the user's change; the recalculation corrects the record, and the form then
  // shows the corrected record and its new limits.
  FormToRecordNow();
  // The qualifier is needed because the member function of the same name hides the free one.
  kolvar::Recalculate(state_.currentDesign, tables_);
  ++computations_;
  RecordToFormNow();
}

void Editor::ShowInMode() {
  FormToRecordNow();  // what was typed in the pass is kept
  RecordToFormNow();
}

// ---------------------------------------------------------------- the loop

void Editor::Run() {
  state_.currentPage = 1;
  BuildForms();
  state_.designModified = false;
  // The unsaved design is kept whenever the program waits for a key: after the screen shows
  // the last change, so the copy never holds a key up.
  const auto keeping = ui_.InstallIdleHook([this] { KeepRecovery(); });
  // A recovered design takes precedence over the stored records. If none is taken, record 0 is
  // loaded, and an empty file or a failed load gives a new design, so the loop always starts with
  // one.
  if (!OfferRecovery()) {
    if (index_.RecordCount() > 0) {
      if (!LoadRecord(0)) NewDesign();
    } else {
      NewDesign();
    }
    ApplyModeAndPage(true);
  }
  RunCommandLoop();
  // The program ends normally: nothing unsaved is left (the loop ends only in browse mode).
  recovery_.Drop();
}

void Editor::DrawStatus() {
  const StatusView view{state_.currentDesign,
                        *state_.equipmentList,
                        fileName_,
                        currentPosition_,
                        index_.RecordCount(),
                        state_.designModified,
                        state_.currentPage,
                        index_.ReadOnly() != ReadOnlyReason::None};
  statusPanel_.Draw(ui_.GetScreen(), view, ui_.Colors().calculatedField);
}

void Editor::Repaint() {
  const tui::Palette& colors = ui_.Colors();
  DrawMainWindow(ui_.GetScreen(), colors.labelActive, colors.labelActiveHotkey, colors.messageLine);
  // The window has just been painted over, so the keeper must drop what it remembers; otherwise
  // DrawStatus could find the view unchanged and leave the panel undrawn.
  statusPanel_.Forget();
  if (page1_ == nullptr) return;  // still at the first index-file prompt
  DrawStatus();
  CurrentForm().DrawAll();
}

namespace {

/// Whether a pass that ended so changed the design on the form.
bool ChangesDesign(FormAction action) {
  return action == FormAction::FieldChangedAction || action == kInsertRowAction ||
         action == kDeleteRowAction;
}

}  // namespace

void Editor::RunCommandLoop() {
  CommandResult result;
  do {
    DrawStatus();
    tui::Form& form = CurrentForm();
    const FormAction action = form.RunPass();
    // Read before Dispatch, because a command may move the focus or turn the page, and the id of
    // the field or button that ended the pass would then be lost.
    const int endedBy = form.ActiveId();
    if (ChangesDesign(action) && !state_.designModified) {
      // The fields hold the change; the record does not yet, so the copy is the design as it
      // was before it.
      state_.savedCopy = state_.currentDesign;
      state_.designModified = true;
      // The focus stays put, since the user is in the middle of editing the field that made the
      // change.
      ApplyModeAndPage(false);
    }
    result = Dispatch(action, endedBy);
    if (result.designChanged)
      Recalculate();
    else if (!result.designLoaded)
      FormToRecordNow();  // the name typed in the pass
    // By now the record is up to date whichever branch ran, so the history compares finished
    // designs rather than a form that is ahead of its record.
    TrackHistory();
  } while (result.action != FormAction::DoneAction && result.action != FormAction::CancelAction);
}

bool Editor::NameChanged(const NameState& before) {
  const int64_t now = ui_.NowMilliseconds();
  const int64_t last = lastNameEdit_;
  lastNameEdit_ = now;
  // Returning true ends the pass, which lets RunCommandLoop take savedCopy while the record still
  // holds the old name.
  if (!state_.designModified) return true;
  // The sentinel is tested before the subtraction, which would overflow with INT64_MIN. With keys
  // at 5000, 5400 and 6500 ms, the gap of 400 continues the burst, while the gap of 1100 makes the
  // name as it stood before the third key a step of its own.
  if (history_.Active() && last != kNoNameEdit && now - last >= kNamePauseMs) {
    // The typist paused: what was typed before this key is one undo step.
    DesignFormState typed = form_;
    // form_ already contains the new key, so the earlier name is put back in a copy. The record is
    // copied as well, which leaves the live form and record untouched.
    typed.name = before;
    MechRecord named = state_.currentDesign.record;
    FormToRecord(typed, *state_.equipmentList, named);
    RecordChange(named);
    history_.Seal();
  }
  // Typing goes on within the same pass, so the record lags behind the name field until the pass
  // ends and the form is copied into it.
  return false;
}

CommandResult Editor::Dispatch(FormAction action, int endedBy) {
  // The mode is compared around the whole command, so a branch only has to set browseMode. When
  // the design changed too, showing it again is left to Recalculate, which fills the form in the
  // new mode anyway.
  const bool wasBrowsing = state_.browseMode;
  CommandResult result = RunCommand(action, endedBy);
  result.modeChanged = state_.browseMode != wasBrowsing;
  // The design is the same in the other mode (it takes no part in the computation), but the
  // fields its content enables follow the mode: the form shows it again.
  if (result.modeChanged && !result.designChanged) ShowInMode();
  return result;
}

CommandResult Editor::RunCommand(FormAction action, int endedBy) {
  CommandResult result{action};
  if (action == kUndoAction || action == kRedoAction) {
    result.designLoaded = UndoStep(action == kUndoAction);
    return result;
  }
  switch (action) {
    case FormAction::DoneAction:
    case FormAction::CancelAction:
      // Quitting goes in stages: the action is replaced by ResumeAction, which keeps the loop
      // running, and is restored only from browse mode with nothing modified. From edit mode the
      // first Quit returns to browsing, after a question if there are changes, and a second one
      // ends the loop.
      result.action = FormAction::ResumeAction;
      if (state_.designModified) {
        if (!ConfirmDiscardChanges()) return result;
        // Set before RecordToFormNow, which passes the mode on to the form as it fills it.
        state_.browseMode = true;
        state_.designModified = false;
        state_.currentDesign = state_.savedCopy;  // as it was computed when the edit began
        RecordToFormNow();
        ApplyModeAndPage(true);
        result.designLoaded = true;
        return result;
      }
      if (!state_.browseMode) {
        state_.browseMode = true;
        ApplyModeAndPage(true);
        return result;
      }
      result.action = action;
      return result;
    case FormAction::OpenAction: {
      const OpenOutcome outcome =
          OpenIndexFile("Open which Index File?", IndexAccess::ReadWriteIfPossible, true);
      const bool opened = outcome == OpenOutcome::Existing || outcome == OpenOutcome::Created;
      result.fileChanged = opened;
      // The order of the tests matters: an MTF import already supplies the design, so no recovery
      // is offered then, and a kept design is offered before record 0 would be loaded in its
      // place.
      if (outcome == OpenOutcome::MtfFile || (opened && OfferRecovery())) {
        result.designLoaded = true;  // the MTF file's or the kept design, in edit mode
      } else if (opened) {
        if (outcome == OpenOutcome::Existing && index_.RecordCount() > 0) {
          result.designLoaded = LoadRecord(0);
        } else {
          NewDesign();
          result.designLoaded = true;
        }
      }
      ApplyModeAndPage(true);
      return result;
    }
    case FormAction::AppendAction: {
      // The design is written as it stands (the name typed in the pass with it); a kept design
      // of the file offered back afterwards is loaded.
      const OpenOutcome outcome =
          OpenIndexFile("Append Mech to which Index File?", IndexAccess::ReadWrite);
      bool failed = outcome == OpenOutcome::Failed;
      if (outcome == OpenOutcome::Existing || outcome == OpenOutcome::Created) {
        result.fileChanged = true;
        // Positions count from 0, so the record count is the place just after the last record:
        // with 37 records at 0 to 36, the design goes to 37. The count is read after the file was
        // opened and so belongs to the chosen file.
        failed = !WriteRecord(index_.RecordCount());
        if (!failed) {
          NoticeSaved();
          // The design on the form is stored: a kept one of that file may now come back.
          result.designLoaded = OfferRecovery();
        }
      }
      if (!failed) state_.browseMode = false;
      ApplyModeAndPage(true);
      return result;
    }
    case FormAction::ButtonAction:
      result = DispatchButton(endedBy);
      // DispatchButton starts from a fresh result with no action, so the action is put back for
      // the loop, which decides by it whether to go on.
      result.action = action;
      ApplyModeAndPage(true);
      return result;
    case FormAction::NextPageAction:
    case FormAction::PreviousPageAction:
      state_.currentPage = action == FormAction::NextPageAction ? 2 : 1;
      ApplyModeAndPage(true);
      ClearStatusArea(ui_.GetScreen(), ui_.Colors().labelActive);
      // The area was cleared behind the keeper's back; forgetting the old view makes the next turn
      // of the loop draw the panel again.
      statusPanel_.Forget();
      return result;
    case FormAction::FieldChangedAction:
      result.designChanged = true;
      return result;
    default:
      if (action == kInsertRowAction || action == kDeleteRowAction) {
        const int row = endedBy - kFirstItemFieldId;
        if (row >= 0 && row < kEquipmentRows) {
          // Changes still waiting in the fields go into the record before its rows shift, or they
          // would be lost when the form is refilled. An id outside the equipment rows shifts
          // nothing.
          FormToRecordNow();
          if (action == kInsertRowAction)
            InsertEquipmentRow(state_.currentDesign.record, row);
          else
            DeleteEquipmentRow(state_.currentDesign.record, row);
          // Needed before the loop recalculates, because Recalculate begins by copying the form
          // into the record, and a form with the old rows would undo the shift.
          RecordToFormNow();
        }
        result.designChanged = true;
      }
      return result;
  }
}

CommandResult Editor::DispatchButton(int buttonId) {
  CommandResult result;
  // A button for which no action is named goes straight on. For the others, the check comes before
  // the switch, so a refusal leaves the mode, the file and the design as they were.
  if (const auto action = ReadOnlyAction(buttonId); action && RefuseReadOnly(std::string(*action)))
    return result;
  switch (buttonId) {
    case kCreateButton: {
      const OpenOutcome outcome =
          OpenIndexFile("Create Mech in what Index File?", IndexAccess::ReadWrite);
      if (outcome == OpenOutcome::Existing || outcome == OpenOutcome::Created) {
        // The new design comes first, so there is one to edit if no recovery is taken. The answer
        // of OfferRecovery is not needed, as a design has been loaded either way.
        NewDesign();
        OfferRecovery();
        result.fileChanged = result.designLoaded = true;
      }
      if (outcome != OpenOutcome::Failed) state_.browseMode = false;
      break;
    }
    case kSaveButton:
      // The design is written as it stands: a failed write changes nothing of it.
      if (WriteRecord(currentPosition_)) {
        // Only a successful write leaves edit mode; after a failure the user is still editing the
        // same design.
        state_.browseMode = true;
        NoticeSaved();
      }
      break;
    case kNextButton:
    case kPrevButton: {
      const int step = buttonId == kNextButton ? 1 : -1;
      const int position = currentPosition_ + step;
      // The bounds are tested first, so LoadRecord never sees a position outside the file. With 37
      // records, Next at position 36 gives 37 and Prev at 0 gives -1; both leave the current
      // design in place.
      result.designLoaded =
          position >= 0 && position < index_.RecordCount() && LoadRecord(position);
      break;
    }
    case kListButton:
      result.designLoaded = ShowIndexList();
      break;
    case kDeleteButton:
      result.designLoaded = DeleteTaggedRecords();
      break;
    case kMoveButton:
      result.designLoaded = MoveRecordCommand();
      break;
    case kEditButton:
      state_.browseMode = false;
      break;
    case kBrowseButton:
      if (state_.designModified) {
        if (!ConfirmDiscardChanges()) break;
        state_.currentDesign = state_.savedCopy;  // as it was computed when the edit began
        RecordToFormNow();
        state_.designModified = false;
        result.designLoaded = true;
      }
      // The form above was refilled while edit mode was still in force. Dispatch notices the
      // change of mode and fills it once more, so the fields end up enabled as browsing requires.
      state_.browseMode = true;
      break;
    case kViewButton:
      // The reports read the record: the name typed since the last pass goes into it (the
      // rest was computed when it changed).
      FormToRecordNow();
      if (services_.showViewMenu) services_.showViewMenu();
      break;
    case kUtilButton:
      // The screen is repainted only when the menu reports changed colors; without the service the
      // button does nothing.
      if (services_.showColorMenu && services_.showColorMenu()) Repaint();
      break;
    default:
      break;
  }
  return result;
}

}  // namespace kolvar
