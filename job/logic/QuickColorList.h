#pragma once

#include "model/DriverDevMode.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvante {

// The Quick Color Setup list as the page fills it: the six ready-made
// choices, the stored colour profiles at their sorted places, and, while the
// record names a profile the store no longer lists, a temporary entry for it.
class QuickColorList {
public:
    struct Entry {
        QString text;
        int value;
    };

    // Fills the list from the record and the stored profile names; says which
    // entry to select. Writes nothing.
    void Fill(const DriverDevMode& devMode, const QStringList& profileNames);

    const QList<Entry>& Entries() const { return m_entries; }
    int Selected() const { return m_selected; }
    // The temporary entry's position, -1 when there is none.
    int Temporary() const { return m_temporary; }

    // The user chose the entry at `index` (-1: nothing selected): the record
    // takes the choice. When the temporary entry goes, Removed() says where it
    // was and Selected() where the choice is now.
    void Choose(int index, DriverDevMode& devMode);
    int Removed() const { return m_removed; }

private:
    int Insert(const QString& text, int value);

    QList<Entry> m_entries;
    int m_selected = -1;
    int m_temporary = -1;
    int m_removed = -1;
};

} // namespace orvante
