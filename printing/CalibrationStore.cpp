/*
 * Loads the printers' calibration file once, at construction, and keeps its entries in memory for
 * lookup by printer name and identity. A missing file gives an empty store with no problem. A file
 * that can't be read, or whose contents are refused, marks the store unusable and builds one
 * message for takeProblem to hand out. The save and reset methods rewrite or remove the whole file
 * from a copy of the entries, and they refuse to touch a file that could not be read.
 */
#include "printing/CalibrationStore.h"

#include "platform/os/ConfigFile.h"
#include "platform/os/Errors.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

CalibrationStore::CalibrationStore() {
    const ConfigFile::Read read = ConfigFile::read(FileName);
    QString why;
    switch (read.kind) {
    case ConfigFile::Read::Kind::Missing:
        return;
    case ConfigFile::Read::Kind::Failed:
        why = read.reason;
        unreadable_ = read.reason;
        break;
    case ConfigFile::Read::Kind::Read: {
        CalibrationFile::Contents contents = CalibrationFile::parse(read.bytes);
        if (!contents.refused()) {
            entries_ = std::move(contents.entries);
            return;
        }
        why = contents.refusal;
        break;
    }
    }
    // Reached only after a failed read or refused contents; a missing file returns earlier and
    // leaves no problem.
    unusable_ = true;
    problem_ = QCoreApplication::translate("CalibrationStore",
                                           "Калибровка принтеров не применяется: файл %1 не годится (%2). "
                                           "Печать идёт без поправки.")
                   .arg(QDir::toNativeSeparators(ConfigFile::path(FileName)), why);
}

std::optional<Calibration> CalibrationStore::find(const QString& printer, const QString& identity) const {
    const CalibrationFile::Entry* entry = CalibrationFile::find(entries_, printer, identity);
    return entry ? std::optional(entry->measured) : std::nullopt;
}

QString CalibrationStore::takeProblem() {
    if (told_)
        return {};
    // The message is handed out at most once; every later call gets an empty string, as does the
    // first when nothing went wrong.
    told_ = true;
    return problem_;
}

void CalibrationStore::refuseUnread() const {
    // What could not be read may hold other printers' calibrations: it is not written over blind.
    if (!unreadable_.isEmpty())
        throw EFCreateError(QDir::toNativeSeparators(ConfigFile::path(FileName)).toStdString(),
                            unreadable_.toStdString());
}

void CalibrationStore::save(const QString& printer, const QString& identity, const Calibration& measured) {
    const QString outOfRange = measured.rangeProblem();
    if (!outOfRange.isEmpty())
        throw EPrinter(outOfRange.toStdString());
    refuseUnread();
    // The change is made on a copy, and entries_ is assigned only after the write returns, so a
    // write that throws leaves the in-memory entries as they were.
    std::vector<CalibrationFile::Entry> entries = entries_;
    // At most one entry per printer and identity: an older one is replaced, and the new one is
    // appended last.
    std::erase_if(entries, [&](const auto& e) { return e.printer == printer && e.identity == identity; });
    entries.push_back({printer, identity, measured});
    ConfigFile::write(FileName, CalibrationFile::serialize(entries));
    entries_ = std::move(entries);
    // After a successful write the file holds good contents again, so reset no longer deletes it
    // wholesale.
    unusable_ = false;
}

void CalibrationStore::reset(const QString& printer, const QString& identity) {
    refuseUnread();
    // A file that parsed but was refused holds nothing usable, so it is removed whichever printer
    // was asked for.
    if (unusable_) {
        ConfigFile::remove(FileName);
        unusable_ = false;
        return;
    }
    std::vector<CalibrationFile::Entry> entries = entries_;
    // erase_if returns how many entries it removed; zero leaves the file untouched.
    if (!std::erase_if(entries,
                       [&](const auto& e) { return e.printer == printer && e.identity == identity; }))
        return;
    if (entries.empty())
        ConfigFile::remove(FileName);
    else
        ConfigFile::write(FileName, CalibrationFile::serialize(entries));
    entries_ = std::move(entries);
}
