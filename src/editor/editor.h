#pragma once
// The editor: the two form pages, the menu buttons, the index-file commands and the command
// loop that runs them, all around one current design.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/color_set.h"
#include "editor/editor_fields.h"
#include "editor/editor_state.h"
#include "editor/field_ids.h"
#include "editor/index_list_model.h"
#include "editor/index_list_window.h"
#include "editor/main_screen.h"
#include "editor/recovery_keeper.h"
#include "editor/undo_history.h"
#include "form/design_form_state.h"
#include "model/tables.h"
#include "storage/index_file.h"
#include "tui/form.h"
#include "tui/push_button.h"
#include "tui/ui.h"

namespace kolvar {

class IndexListWindow;
class SearchListWindow;
struct CommandRule;

/// The editor's own commands, ending a page's pass: Ctrl-Z and Ctrl-Y (or Ctrl-Shift-Z).
constexpr tui::FormAction kUndoAction = tui::DialogAction(0);
constexpr tui::FormAction kRedoAction = tui::DialogAction(1);

/// What a command changed, for the command loop: a design the form holds changed is
/// recalculated; one loaded (already computed as it was loaded) is not computed again; with
/// neither, only the name typed since the last pass goes into the record (the name takes no
/// part in the computation). A change of mode shows the design again in the new mode, without
/// computing it; a change of file changes nothing of the design.
struct CommandResult {
  tui::FormAction action = tui::FormAction::NoAction;  // what the pass ends the loop with
  bool designChanged = false;
  bool designLoaded = false;
  bool modeChanged = false;
  bool fileChanged = false;
};

/// What OpenIndexFile ended with.
enum class OpenOutcome : uint8_t {
  Existing,   // an existing file is open
  Created,    // the chosen name did not exist and was created empty
  Cancelled,  // the user cancelled the chooser; nothing changed
  Failed,     // the file could not be opened or created, or a chosen MTF file's design could
              // not be taken in (a warning was shown, or the user kept the changed design);
              // nothing changed
  MtfFile,    // an MTF file was chosen and its design taken in
};

/// The outputs that live beside the editor (reports, help, colours): the editor calls them
/// for the View, Help and Util buttons.
struct EditorServices {
  std::function<void()> showViewMenu;
  std::function<void()> showDocumentation;
  /// Returns true when the colours changed (the main window is then redrawn).
  std::function<bool()> showColorMenu;
};

/// The whole editor of one run. Owns the design state, the open index file and the forms.
class Editor {
 public:
  Editor(tui::Ui& ui, const DataTables& tables, std::string fileName);
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  void SetServices(EditorServices services) { services_ = std::move(services); }

  /// The first index-file prompt; false when the user cancelled it.
  bool OpenFirstIndexFile();
  /// Builds the forms, loads record 0 or a new design and runs the command loop until the
  /// user quits from browse mode.
  void Run();

  // The parts the reports and tests read.
  EditorState& State() { return state_; }
  const MechRecordBlock& Design() const { return state_.currentDesign; }
  const IndexFile& Index() const { return index_; }
  int CurrentPosition() const { return currentPosition_; }
  const std::string& FileName() const { return fileName_; }
  tui::Form& CurrentForm() { return state_.currentPage == 1 ? *page1_ : *page2_; }
  /// How many times a design was computed (recalculated, or loaded, which computes it) since
  /// the editor was made: a command computes its design once.
  int Computations() const { return computations_; }
  // What Ctrl-Z and Ctrl-Y do as the loop runs them, public so that the step can be timed
  // on its own.
  const UndoHistory& History() const { return history_; }
  /// Ctrl-Z and Ctrl-Y in edit mode: the design one step back or forward in the history.
  /// True when a design of the history was loaded.
  bool UndoStep(bool undo);
  /// The form's change into the record, the record computed, and shown again.
  void Recalculate();

 private:
  /// Redraws the frame, the status panel and the current page (after new colours).
  void Repaint();

  // The commands.
  /// The chooser, then the chosen file opened. A file that may only be read is opened
  /// read-only, or with IndexAccess::ReadWrite (Append, Create) refused with a warning.
  /// With `takeMtf`, the chooser lists *.mtf files too, and a chosen name ending in ".mtf"
  /// is imported by OpenMtfFile instead.
  OpenOutcome OpenIndexFile(const std::string& title,
                            IndexAccess access = IndexAccess::ReadWriteIfPossible,
                            bool takeMtf = false);
  /// The design of an MTF file as a new, unsaved design at the end of the open index file,
  /// in edit mode and modified; what the import changed is shown in a warning first. A design
  /// that cannot be held is a warning naming the reason, and nothing changes. False when
  /// nothing changed.
  bool OpenMtfFile(const std::string& path);
  bool LoadRecord(int position);
  bool WriteRecord(int position);
  void NewDesign();
  /// The design shown again in the mode now in force (what its content enables follows the
  /// mode), without computing it.
  void ShowInMode();
  void ApplyModeAndPage(bool moveFocus);
  // List, Delete and Move: each ends with a design loaded (the one chosen, or the starting one
  // again); true when it was, false when the design is still the one before.
  bool ShowIndexList();
  bool DeleteTaggedRecords();
  bool MoveRecordCommand();
  void BuildForms();
  void AddButtons(tui::Form& form);
  void AddPageOneFields(tui::Form& form);
  void AddRowFields(tui::Form& form);
  void RunCommandLoop();
  /// Runs the command a pass ended with; what it changed, for the loop.
  CommandResult Dispatch(tui::FormAction action, int buttonId);
  CommandResult RunCommand(tui::FormAction action, int buttonId);
  CommandResult DispatchButton(int buttonId);
  /// The name field's report of a change (`before`: the name before the key); true when the
  /// change ends the pass: the first change of an unmodified design, so the undo copy is taken.
  bool NameChanged(const NameState& before);
  void DrawStatus();
  /// The item's enabling: by the flag of its state (a field), or set directly (a button, with
  /// no flag), under the row of the mode table that covers it.
  void AddSwitch(tui::Item& item, bool* enabled);
  /// Every field as the flag of its state says.
  void SyncEnabled();
  void RecordToFormNow();
  void FormToRecordNow();
  /// The record, loaded as every reader loads it, becomes the current design on the form.
  void LoadDesignNow(const MechRecord& record);

  // The undo history (editor_history.cpp).
  /// After every turn of the loop: the turn's change becomes a step; leaving edit mode ends the
  /// history and entering it begins one.
  void TrackHistory();
  /// `after` becomes the history's newest step (the name typing before another change a step
  /// of its own); nothing when it equals the newest.
  void RecordChange(const MechRecord& after);

  // The recovery file (editor_recovery.cpp).
  /// After an index file was opened: offers its kept unsaved design back. True when the user
  /// took it (it is then the current design, in edit mode); a damaged or foreign file is
  /// reported and left alone.
  bool OfferRecovery();
  /// Called when the key reader waits: keeps the unsaved design in the recovery file, or
  /// removes the file when nothing is unsaved.
  void KeepRecovery();
  /// "MECHS.MIX" of the open file, for messages.
  std::string ShownFileName() const;
  /// The message line's word after a write: "Saved 'X' as record 12 of 37 in MECHS.MIX".
  void NoticeSaved();

  bool ConfirmDiscardChanges();
  /// The question before a deletion of `count` designs, naming them below its text: all of
  /// `names` when they are few, else the first few and how many more.
  bool ConfirmDelete(int count, const std::vector<std::string>& names);
  /// Before a write that would replace the bytes after the file's last whole record (an
  /// append writes over them, a delete or a move drops them): true when there are none, or
  /// the user lets them go.
  bool ConfirmLosingTrailingBytes(bool append);
  void ShowWarning(const std::string& text);
  /// After a write found the file changed by another program: the design keeps its place
  /// unless that place is gone or the design was never stored, and then it becomes the new
  /// design after the last record, so that a Save appends it rather than overwrite another.
  void TakeInFileChange(const StorageError& error, int countBefore);
  /// True (after a warning naming the file and `action`) when the open file may only be read.
  bool RefuseReadOnly(const std::string& action);
  /// The design at `start` again (a new design past the last record); false when it could not
  /// be read.
  bool RestoreStartingDesign(int start);
  /// After a Delete or Move that wrote nothing: the starting design again, in the file as the
  /// failure left it.
  bool RestoreAfterFailedRewrite(int start, int countBefore);
  /// Builds the index list window for the open file; false when the file could not be read.
  bool BuildIndexList(IndexListWindow& list, int start);
  /// The names of the first few tagged records' designs (one flag per record), in file order.
  std::vector<std::string> TaggedNames(const std::vector<bool>& tagged) const;
  /// Scrolls and highlights the list so that line `line` (from 0) is highlighted.
  void PlaceIndexList(SearchListWindow& list, int line);
  bool ChooseEquipment(EquipmentItemField& field);

  tui::Ui& ui_;
  const DataTables& tables_;
  EditorServices services_;
  EditorState state_;
  DesignFormState form_;
  IndexFile index_;
  // What the index lists showed of the file, kept until it changes, and their order and filter.
  IndexListModel listModel_{index_, tables_};
  IndexListSettings listSettings_;
  std::string fileName_;
  int currentPosition_ = 0;
  std::unique_ptr<tui::Form> page1_, page2_;
  std::vector<std::unique_ptr<tui::Item>> items_;
  std::vector<tui::PushButton*> buttons_;
  struct Switch {
    tui::Item* item;
    bool* enabled;  // the field state's flag; null for a button
    const CommandRule* rule;
  };
  std::vector<Switch> switches_;
  UndoHistory history_;
  RecoveryKeeper recovery_;
  StatusPanelKeeper statusPanel_;  // the status panel drawn only when what it shows changed
  bool keeping_ = false;           // KeepRecovery runs (a warning it shows waits for keys itself)
  /// When the name was last changed (the toolkit's clock, milliseconds), or kNoNameEdit. A
  /// pause of kNamePauseMs ends a burst of typing: one undo step.
  static constexpr int64_t kNoNameEdit = INT64_MIN;
  static constexpr int64_t kNamePauseMs = 1000;
  int64_t lastNameEdit_ = kNoNameEdit;
  int computations_ = 0;
};

}  // namespace kolvar
