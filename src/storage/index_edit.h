#pragma once
// Deleting and moving records of an index file. Both replace the whole file through
// IndexFile::Rewrite, so an interruption never loses or doubles a record.

#include <span>
#include <vector>

#include "storage/index_file.h"
#include "storage/storage_result.h"

namespace kolvar {

/// Removes every record j with tagged[j] set; the others keep their order. `tagged` must have
/// one entry per record (NoSuchRecord otherwise, nothing changes). With no tag set nothing is
/// written. Tagging all leaves an empty file.
StorageStatus DeleteRecords(IndexFile& file, const std::vector<bool>& tagged,
                            const RewriteHooks& hooks = {});

/// Takes the record at `from` out of its place and puts it back so that it ends at `to`; the
/// records between shift by one towards `from`'s old place. Both must be below RecordCount()
/// (NoSuchRecord otherwise). `to` is an index in the list of the other records, which is how
/// "insert before the record chosen in the list without the source" comes out: from 0 to 2 of
/// A,B,C,D gives B,C,A,D. from == to changes nothing and writes nothing.
StorageStatus MoveRecord(IndexFile& file, int from, int to, const RewriteHooks& hooks = {});

/// The new file order of a move: record k of the result is record order[k] of the old file.
/// `from` and `to` must be below `count`.
std::vector<int> MovedOrder(int count, int from, int to);

}  // namespace kolvar
