#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace db {

// A save cut off by a crash leaves its rollback journal beside the file, and
// the first read of the file plays it back: at the page size the journal's
// header names, truncating the file to the page count the header names. A
// journal that is not the file's own (another database's, a damaged one)
// would overwrite it. This looks at the journal left beside a database before
// the file is read, with the file's key, and tells whether it may be played.
struct LeftJournal {
    enum class Kind {
        None,              // no journal that the open would play back
        Own,               // the file's own journal, to be played at pageBytes
        NotOwn,            // a journal that is not this file's
        Damaged,           // the file's journal, ending inside the records it promises
        BackupPutInPlace,  // a backup copied over the file beside another file's journal
        Unchecked,         // the playback could not be checked (see connection.cpp)
        Directory,         // a folder in the journal's place
        Unreadable,        // a journal that cannot be read
        FileUnproven,      // the file's first page is not the file's under this key
        NotWritable,       // the file's own journal, which cannot be played where it is
    };
    Kind kind = Kind::None;
    // The file's page size, read from the file itself, or from the journal's
    // record of page 1 where the file's own is torn.
    int pageBytes = 0;
    // An own journal of a save that had begun to commit (its last segment
    // stamped, none being filled after it): the save may have written any of
    // its pages, page 1 among them, and nothing in the journal ties those to
    // the save, so the playback is to be checked first.
    bool checkPlayback = false;
    // Such a journal beside a page 1 that is not the journal's own.
    bool pageOneRewritten = false;
    // What the playback leaves, for such a check: the pages the file is cut
    // to, and where in the journal the record played last for a page starts
    // (its page bytes, after the page number).
    quint32 pagesBefore = 0;
    QHash<quint32, qint64> pageRecords;
};

// `keySpec` is the key handed to SQLCipher: "x'<key><salt>'" in hex.
LeftJournal inspectLeftJournal(const QString& path, const QByteArray& keySpec);

// The salt in the clear at the start of the journal's record of page 1,
// where a power cut tore the file's own; empty when there is none.
QByteArray saltOfLeftJournal(const QString& path);

// Whether the journal left beside `path` can be played where it is: the
// playback writes the file, opens the journal for writing and deletes it, so
// the folder and both files must be writable.
bool journalPlayableInPlace(const QString& path);

// Told while an open checks the journal left beside its file: started once
// a journal waits there, advanced as the check reads the pages of the file,
// ended when the open is done (the journal played or refused).
class JournalCheckListener {
  public:
    virtual ~JournalCheckListener() = default;
    virtual void checkStarted() = 0;
    virtual void checkAdvanced(qint64 pagesRead, qint64 pages) = 0;
    virtual void checkEnded() = 0;
};
// The one listener, none when null; returns the one it replaces.
JournalCheckListener* setJournalCheckListener(JournalCheckListener* listener);
JournalCheckListener* journalCheckListener();

// What the user is told when the open stops at the journal left beside
// `path`: which file, and what to do.
QString leftJournalRefusal(const QString& path, LeftJournal::Kind kind);
// Whether `error`, from an open of `path`, is such a text.
bool isLeftJournalRefusal(const QString& path, const QString& error);

}  // namespace db
