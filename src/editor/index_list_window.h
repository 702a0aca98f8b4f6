#pragma once
// The index list behind List, Delete and Move: one line per design of the open file, under a
// heading that names the columns and says the order and the filter in force. Alt-S cycles the
// order (file order, name, tonnage, cost, combat value, legal first), Alt-R reverses it, Alt-F
// asks for filter words. Lines are worked out as they come into view; an order or filter
// that needs every design's totals works them out once, and the model keeps them until the
// file changes. A file changed by another program while the list is open is read again.

#include <string>
#include <vector>

#include "editor/index_list_model.h"
#include "editor/search_list_window.h"
#include "form/index_query.h"
#include "storage/index_file.h"

namespace kolvar {

/// The order and filter of the index lists, kept from one list to the next.
struct IndexListSettings {
  IndexOrder order;
  IndexFilter filter;
};

class IndexListWindow : public SearchListWindow {
 public:
  /// The window spans columns 1 to 80 from row `top`; its height follows the lines shown.
  IndexListWindow(tui::Ui& ui, IndexFile& index, IndexListModel& model, IndexListSettings& settings,
                  int top, std::string title = {});

  /// Reads the file as it is now and builds the lines in the order and filter in force;
  /// false (Error() says why) when the file cannot be read.
  bool Build();
  const std::string& Error() const { return error_; }
  /// Works out the lines of the page in view; false (Error() says why) when a read failed.
  bool ReadPage();
  /// The keys of the list on the message line.
  void ShowKeys();

  /// The line (from 1) that shows the record; 0 when none does.
  int LineOfRecord(int record) const;
  /// The record (from 0) that line n (from 1) shows; -1 for none or the empty line.
  int RecordOfLine(int line) const;
  /// The record of the highlighted line; -1 for none.
  int ChosenRecord() const { return RecordOfLine(HighlightedLine()); }

  /// Move's second list: the lines without the record's, then an empty line for "at the end".
  void LeaveOut(int record);

  /// One flag per record of the file, in file order: tagged or not, shown or not.
  std::vector<bool> TaggedRecords();
  int TaggedRecordCount();

  /// True when the file changed while the list was open (its lines were read again).
  bool FileChanged() const { return fileChanged_; }

 protected:
  bool PreviewKey(const tui::InputEvent& event) override;

 private:
  /// The view again after a change of order, filter or file; the highlight stays on its record
  /// when that is still shown.
  void Rebuild();
  /// The window sized for the lines shown (it is shown again when its height changes).
  void Fit();
  void UpdateHeading();
  void AskFilter();
  /// Before the view changes: the tags of the lines shown go to their records.
  void KeepTags();
  /// True (after a notice) when the file changed since the lines were built.
  bool TakeInFileChange();

  IndexFile& index_;
  IndexListModel& model_;
  IndexListSettings& settings_;
  int top_;
  std::vector<int> shown_;    // the record of each line, -1 for the empty line
  std::vector<bool> tagged_;  // per record
  int passing_ = 0;           // lines that meet the filter
  int leftOut_ = -1;
  bool fileChanged_ = false;
  std::string error_;
};

}  // namespace kolvar
