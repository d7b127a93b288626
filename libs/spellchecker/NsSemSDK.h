#pragma once

#include <QString>
#include <memory>

// The spell-checking library: a word database loaded from a folder, checkers
// that test words against it, and the suggestion lists they offer. It stands
// on Hunspell.
//
// Every object it hands out belongs to the caller from then on and is
// released through its Destroy(); Owned<> does that. Errors arrive as
// exceptions of the std::exception family, whose what() says what went wrong.
namespace NsSemSDK {

class IDestructible
{
public:
    virtual void Destroy() = 0;

protected:
    virtual ~IDestructible() = default;
};

// The spellings a checker offers for a word it does not know, best first.
class ISuggestionList : public IDestructible
{
public:
    virtual int Count() const = 0;
    // Suggestion `index`, 0 to Count() - 1; `reserved` is 0.
    virtual QString Item(int index, int reserved) const = 0;
};

class ISpellCheck : public IDestructible
{
public:
    enum Result
    {
        NoObjection = 0,     // nothing to check: no letter in it
        Correct = 1,         // the database knows the word
        NotInDictionary = 2, // it does not
    };

    // Tests `word` as written (case counts: "london" is not "London"). When
    // `suggestions` is given, PrepareSuggestions() was called and the word is
    // not known, a new suggestion list is stored there (else nullptr).
    virtual int Check(const QString& word, ISuggestionList** suggestions) = 0;
    // The next Check with a suggestion address gathers suggestions, which is
    // far slower than checking.
    virtual void PrepareSuggestions() = 0;
};

struct Destroyer
{
    void operator()(IDestructible* object) const
    {
        if (object)
            object->Destroy();
    }
};
template <class T> using Owned = std::unique_ptr<T, Destroyer>;

// Loads the word database. `folder` (the program's LDB folder) holds the
// dictionary itself (a Hunspell .aff and .dic pair, en_US preferred) or
// names it in its file "dictionary.conf": the dictionary's name and the
// folders to look in, such as the system's /usr/share/hunspell. Then the
// words of the user's own dictionary `userDictionary` (one per line, a tab
// and anything after it ignored; it need not exist yet) are added.
// Throws std::runtime_error when no dictionary can be found or read.
IDestructible* LoadSpellCheckerDB(const QString& folder, const QString& userDictionary);

// A checker on `database` (from LoadSpellCheckerDB); `reserved` is 0.
ISpellCheck* CreateSpellChecker(IDestructible* database, int reserved);

// Learns `word`: appends a line break, the word, a tab and "100" to the user
// dictionary (creating its folder), and the database and its checkers accept
// the word from now on. False when the file could not be written (the word
// is still accepted until the database goes).
bool AddToUserDictionary(IDestructible* database, const QString& word);

} // namespace NsSemSDK
