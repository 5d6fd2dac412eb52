#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/db/hotjournal.h"

namespace db {

// The database file as the journal left beside it would leave it once played
// back, seen without a byte copied or written: each page that the journal's
// playback writes is read from its record in the journal (as it is on the
// disk, encrypted), every other page from the file, and the file ends at the
// page count its save began with. While the view lives, it is an SQLite file
// system of its own, named vfsName(): a connection opened read-only through
// it reads that database, and sees no journal beside the file.
class JournalView {
  public:
    JournalView(const QString& path, const LeftJournal& journal);
    ~JournalView();
    JournalView(const JournalView&) = delete;
    JournalView& operator=(const JournalView&) = delete;

    const char* vfsName() const;
    // The pages read through the view so far.
    qint64 pagesRead() const;

    struct Pages;

  private:
    std::unique_ptr<Pages> m_pages;
};

}  // namespace db
