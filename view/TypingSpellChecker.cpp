/*
 * Loads the spelling dictionary on a pool thread and answers from it whether a word is accepted
 * and what could replace it. The worker leaves the database in a shared Loading block under its
 * mutex, then queues takeLoaded, which moves it into the members and emits ready. Answers are
 * cached by word, and the cache is emptied when a new dictionary arrives or a word is learned.
 * Until a dictionary is there, every word is accepted and there are no suggestions.
 */
#include "view/TypingSpellChecker.h"

#include "document/CardSpellCheck.h"
#include "document/SpellingWords.h"
#include "platform/Settings.h"
#include "spellchecker/NsSemSDK.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <exception>

namespace {

// Words are short, texts on cards shorter still; the cache only spares the
// dictionary the same words over and over.
constexpr qsizetype kMostCachedWords = 20000;

void destroy(NsSemSDK::IDestructible* object)
{
    // Null is usual here: a Loading block whose database was taken, or never loaded, still passes
    // its pointer.
    if (object)
        object->Destroy();
}
void destroyChecker(NsSemSDK::ISpellCheck* object)
{
    if (object)
        object->Destroy();
}

QPointer<TypingSpellChecker>& checkerInstance()
{
    // The pointer turns null when the checker is deleted, so it never dangles.
    static QPointer<TypingSpellChecker> checker;
    return checker;
}

} // namespace

// What a loading thread hands back. The thread fills it, then asks the
// user-interface thread to take it; a checker gone by then never looks.
struct TypingSpellChecker::Loading
{
    std::mutex mutex;
    NsSemSDK::IDestructible* database = nullptr;
    bool abandoned = false;

    ~Loading() { destroy(database); }
};

TypingSpellChecker& TypingSpellChecker::Instance()
{
    // Nothing locks this test and creation, so calls must come from one thread.
    if (!checkerInstance()) {
        checkerInstance() = new TypingSpellChecker;
        checkerInstance()->startLoading();
    }
    return *checkerInstance();
}

// The application object is the parent and deletes the checker with itself. Members are destroyed
// in reverse order of declaration, so m_checker goes before the database it was made from.
TypingSpellChecker::TypingSpellChecker()
    : QObject(QCoreApplication::instance()), m_database(nullptr, destroy),
      m_checker(nullptr, destroyChecker)
{
}

TypingSpellChecker::~TypingSpellChecker()
{
    if (m_loading) {
        const std::lock_guard lock(m_loading->mutex);
        m_loading->abandoned = true;
    }
}

bool TypingSpellChecker::Enabled()
{
    // A setting that was never written counts as on.
    return Settings::ReadOption(Settings::kSpellAsYouType).value_or(1) != 0;
}

void TypingSpellChecker::SetEnabled(bool on)
{
    Settings::WriteOption(Settings::kSpellAsYouType, on ? 1 : 0);
}

void TypingSpellChecker::startLoading()
{
    auto loading = std::make_shared<Loading>();
    // The task holds its own reference to the block, so the mutex and flag outlive the checker if
    // need be.
    m_loading = loading;
    const QString folder = CardSpellCheck::DictionaryFolder();
    const QString user = CardSpellCheck::UserDictionaryPath();
    QPointer<TypingSpellChecker> self(this);
    QThreadPool::globalInstance()->start([loading, folder, user, self] {
        NsSemSDK::IDestructible* database = nullptr;
        try {
            database = NsSemSDK::LoadSpellCheckerDB(folder, user);
        } catch (const std::exception&) {
            // No dictionary: nothing is marked; "Check Spelling..." says why.
        }
        {
            // Flag and hand-over share one lock: either the worker sees the flag and frees the
            // database itself, or the block owns it and frees it unless it is taken.
            const std::lock_guard lock(loading->mutex);
            if (loading->abandoned) {
                destroy(database);
                return;
            }
            loading->database = database;
        }
        // Aimed at the application object because the checker may be gone; self is tested only
        // when the queued call runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (self)
                    self->takeLoaded();
            },
            Qt::QueuedConnection);
    });
}

void TypingSpellChecker::takeLoaded()
{
    if (!m_loading)
        return;
    NsSemSDK::IDestructible* database = nullptr;
    {
        const std::lock_guard lock(m_loading->mutex);
        std::swap(database, m_loading->database);
    }
    m_loading.reset();
    // After a failed load the earlier dictionary, if there is one, stays in use.
    if (!database)
        return;
    // The old checker must go before the database it was created from is replaced.
    m_checker.reset();
    m_database.reset(database);
    m_checker.reset(NsSemSDK::CreateSpellChecker(database, 0));
    m_known.clear();
    Q_EMIT ready();
}

void TypingSpellChecker::Reload()
{
    if (m_loading) {
        const std::lock_guard lock(m_loading->mutex);
        m_loading->abandoned = true;
    }
    startLoading();
}

bool TypingSpellChecker::Accepts(const QString& word)
{
    if (!m_checker || word.isEmpty())
        return true;
    const auto found = m_known.constFind(word);
    if (found != m_known.cend())
        return *found;
    // The dictionary sees the filtered form, while the cache is keyed by the word as given. A word
    // with nothing left after filtering passes.
    const QString filtered = SpellingWords::Filter(word);
    const bool accepted = filtered.trimmed().isEmpty() || CardSpellCheck::Accepted(*m_checker, filtered);
    if (m_known.size() >= kMostCachedWords)
        m_known.clear();
    m_known.insert(word, accepted);
    return accepted;
}

QStringList TypingSpellChecker::Suggestions(const QString& word, int most)
{
    QStringList list;
    if (!m_database)
        return list;
    // A checker of its own, so preparing suggestions leaves the one Accepts uses untouched.
    NsSemSDK::Owned<NsSemSDK::ISpellCheck> checker(NsSemSDK::CreateSpellChecker(m_database.get(), 0));
    checker->PrepareSuggestions();
    NsSemSDK::ISuggestionList* raw = nullptr;
    checker->Check(word, &raw);
    const NsSemSDK::Owned<NsSemSDK::ISuggestionList> suggestions(raw);
    for (int i = 0; suggestions && i < std::min(most, suggestions->Count()); ++i)
        list << suggestions->Item(i, 0);
    return list;
}

void TypingSpellChecker::Learn(const QString& word)
{
    if (!m_database)
        return;
    NsSemSDK::AddToUserDictionary(m_database.get(), word);
    // The word may be cached as rejected, which would keep it marked.
    m_known.clear();
    Q_EMIT ready();
}
