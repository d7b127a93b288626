#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

namespace NsSemSDK {
class IDestructible;
class ISpellCheck;
} // namespace NsSemSDK

// The dictionary behind the red wavy lines of the in-place text editor: the
// same dictionary and the same word rules as "Check Spelling...". It is
// loaded once, off the user-interface thread, so that typing never waits
// for it; until it is there no word is marked.
class TypingSpellChecker : public QObject
{
    Q_OBJECT

public:
    // The program's one checker, made (and its loading started) on first use.
    static TypingSpellChecker& Instance();
    ~TypingSpellChecker() override;

    // Whether words are checked while typing (the Options page's setting).
    static bool Enabled();
    static void SetEnabled(bool on);

    bool IsReady() const { return m_checker != nullptr; }
    // Whether the dictionary takes `word` (cleaned, as SpellingWords gives
    // it): ordinals and addresses pass, and so does every word until the
    // dictionary is loaded.
    bool Accepts(const QString& word);

    // At most `most` spellings the dictionary offers for `word`, best first.
    QStringList Suggestions(const QString& word, int most);
    // Adds `word` to the user's dictionary; it is accepted from now on.
    void Learn(const QString& word);

    // Loads the dictionary again (after words were learned).
    void Reload();

Q_SIGNALS:
    // The dictionary is loaded (again): words should be checked anew.
    void ready();

private:
    struct Loading;
    TypingSpellChecker();
    void startLoading();
    void takeLoaded();

    std::shared_ptr<Loading> m_loading;
    std::unique_ptr<NsSemSDK::IDestructible, void (*)(NsSemSDK::IDestructible*)> m_database;
    std::unique_ptr<NsSemSDK::ISpellCheck, void (*)(NsSemSDK::ISpellCheck*)> m_checker;
    QHash<QString, bool> m_known;
};
