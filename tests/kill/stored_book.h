#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the book of a data directory ranked when it was last read.
struct BookCount {
    int ranked = 0;
};

// Reads the record book of `dataDir`'s store as the next start would and returns the problems
// found: a book or running round that does not read whole, a record set aside as damaged, a
// book's best round above the stored best score, a book that ranks fewer rounds than the
// progress record counts as ended by game over (each of them joins the book in the same
// save), or fewer than it ranked before (`count`, updated) or more than `runs` rounds more: a
// run ends at most the round it plays and ranks at most one left at the continue offer before.
std::vector<std::string> CheckStoredBook(const std::filesystem::path& dataDir, BookCount& count,
                                         int runs);
