#pragma once

#include <QStringList>

// The File menu's list of the cards opened or saved last, newest first, at
// most four. It lives in the settings, so every change is kept at once.
class RecentFileList
{
public:
    static constexpr int kSize = 4;

    // Reads the list from the settings.
    void Load();
    QStringList Files() const { return m_files; }
    int Count() const { return int(m_files.size()); }

    // Puts the file at the top (moving it up when it is there already); the
    // oldest entry falls off a full list.
    void Add(const QString& path);
    void Remove(const QString& path);

    // The menu text of entry `index` (0 to 3): "&1 " and a short form of the
    // path, with its ampersands doubled.
    QString MenuText(int index) const;

    // A path shortened to at most `maxLength` characters for a menu: the
    // folder part is cut from the middle, the file name always stays.
    static QString Abbreviate(const QString& path, int maxLength = 40);

private:
    void save() const;

    QStringList m_files;
};
