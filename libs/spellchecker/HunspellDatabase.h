#pragma once

#include "NsSemSDK.h"

#include <QStringList>
#include <memory>
#include <string>

class Hunspell;

namespace NsSemSDK {

// The word database: one Hunspell dictionary and the user's learned words.
class HunspellDatabase : public IDestructible
{
public:
    HunspellDatabase(const QString& affix, const QString& words, const QString& userDictionary);
    ~HunspellDatabase() override;

    void Destroy() override { delete this; }

    bool Knows(const QString& word);
    QStringList Suggest(const QString& word);
    bool Learn(const QString& word);

    // The .aff and .dic of the dictionary `folder` holds or names; empty
    // when there is none.
    static std::pair<QString, QString> FindDictionary(const QString& folder);

private:
    // Hunspell works in the dictionary's own encoding.
    std::string encode(const QString& word, bool* ok) const;
    QString decode(const std::string& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_userDictionary;
    bool m_utf8 = true;
};

} // namespace NsSemSDK
