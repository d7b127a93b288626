/*
 * Connects the interfaces handed to callers with the Hunspell-backed database behind them. A
 * folder is resolved to an affix file and a word file, which are loaded into one database;
 * checkers then keep a reference to it, so a word learned later is accepted by existing checkers
 * too. The database must outlive its checkers, because nothing here counts its users.
 */
#include "NsSemSDK.h"

#include "HunspellDatabase.h"

#include <QDir>
#include <QStringList>
#include <stdexcept>

namespace NsSemSDK {

namespace {

class SuggestionList : public ISuggestionList
{
public:
    explicit SuggestionList(QStringList items) : m_items(std::move(items)) {}
    void Destroy() override { delete this; }
    int Count() const override { return int(m_items.size()); }
    // QStringList::value() yields an empty string for an index outside the list.
    QString Item(int index, int) const override { return m_items.value(index); }

private:
    QStringList m_items;
};

class SpellCheck : public ISpellCheck
{
public:
    explicit SpellCheck(HunspellDatabase& database) : m_database(database) {}
    void Destroy() override { delete this; }

    int Check(const QString& word, ISuggestionList** suggestions) override
    {
        // Cleared before the early returns, so the caller gets no stale pointer for a known word
        // or one without letters.
        if (suggestions)
            *suggestions = nullptr;
        bool letter = false;
        for (QChar c : word)
            letter = letter || c.isLetter();
        if (!letter)
            return NoObjection;
        if (m_database.Knows(word))
            return Correct;
        if (suggestions && m_prepared)
            *suggestions = new SuggestionList(m_database.Suggest(word));
        return NotInDictionary;
    }

    // The flag is not reset by Check, so it holds for the rest of this checker's life.
    void PrepareSuggestions() override { m_prepared = true; }

private:
    HunspellDatabase& m_database;
    bool m_prepared = false;
};

// A null pointer fails the cast too and ends in the same exception as an object of another type.
HunspellDatabase& databaseOf(IDestructible* database)
{
    auto* db = dynamic_cast<HunspellDatabase*>(database);
    if (!db)
        throw std::invalid_argument("Not a spell checker database.");
    return *db;
}

} // namespace

IDestructible* LoadSpellCheckerDB(const QString& folder, const QString& userDictionary)
{
    const auto [affix, words] = HunspellDatabase::FindDictionary(folder);
    if (affix.isEmpty())
        throw std::runtime_error(QStringLiteral("No dictionary was found in %1.")
                                     .arg(QDir::toNativeSeparators(folder))
                                     .toStdString());
    return new HunspellDatabase(affix, words, userDictionary);
}

ISpellCheck* CreateSpellChecker(IDestructible* database, int)
{
    return new SpellCheck(databaseOf(database));
}

bool AddToUserDictionary(IDestructible* database, const QString& word)
{
    return databaseOf(database).Learn(word);
}

} // namespace NsSemSDK
