/*
 * Takes a finished PDF apart into its objects, merges the equal ones and writes what is left under
 * new numbers with a new cross-reference table. Compact drives it: readObject and scan split each
 * object into its text and the references in it, readStream fetches the stream data, putPicture
 * swaps in the caller's pictures, and settle decides which object stands for which. Object text is
 * not edited in place; rewritten copies it and spells only the recorded references anew. A layout
 * that cannot be followed ends in an empty array.
 */
#include "export/PdfCompactor.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <functional>

namespace {

bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// A delimiter ends a word even without white space, so /Type/Page splits into two names.
bool isDelimiter(char c)
{
    switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
        return true;
    default:
        return false;
    }
}

// An empty word is refused, because nextWord gives one at a delimiter and at the end of the file,
// and its callers must not take that for a number.
bool allDigits(QByteArrayView word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A reference "N 0 R" within a value: where it stands and what it names.
struct Ref
{
    // Both positions count from the start of Value::text, not of the file: in a text of a line end
    // and "/Length 12 0 R", start is 9 and end is 15.
    qsizetype start;
    qsizetype end;
    int target;
    bool length; // the value of a /Length entry
};

// The text of an object (or of the trailer) up to the keyword that ends it,
// and what the rewriting needs to know of it.
struct Value
{
    QByteArray text;
    QList<Ref> refs;
    // Left at -1 when no number was found, which readStream refuses unless a reference supplies
    // the length.
    qsizetype directLength = -1; // a /Length given as a number
    qsizetype sizeStart = -1;    // the trailer's /Size number
    qsizetype sizeEnd = -1;
    // Pinned objects are kept apart even when they are equal byte for byte: two blank pages are
    // still two pages.
    bool pinned = false; // a page, the page tree, the catalogue, an annotation
    bool image = false;
};

struct Token
{
    enum Kind
    {
        Other,
        Name,
        Regular
    } kind = Other;
    qsizetype start = 0;
    qsizetype end = 0;
};

// Reads a value from `pos` up to the keyword that ends it ("stream",
// "endobj" or "startxref"), which it tells in `keyword`, its start in `stop`.
bool scan(const QByteArray& pdf, qsizetype pos, Value& value, QByteArrayView& keyword, qsizetype& stop)
{
    const char* d = pdf.constData();
    const qsizetype n = pdf.size();
    // Three are enough: at an R the last two must be the object number and the generation, and the
    // one before them tells whether this is a /Length.
    Token last[3]; // the tokens before, the latest last
    auto word = [d](const Token& t) { return QByteArrayView(d + t.start, t.end - t.start); };
    auto follows = [&](const char* name) { return last[2].kind == Token::Name && word(last[2]) == name; };
    qsizetype i = pos;
    while (i < n) {
        const char c = d[i];
        if (isWhite(c)) {
            ++i;
            continue;
        }
        if (c == '%') {
            while (i < n && d[i] != '\n' && d[i] != '\r')
                ++i;
            continue;
        }
        Token t;
        t.start = i;
        if (c == '(') {
            int depth = 0;
            bool closed = false;
            // A backslash skips the character after it, so escaped brackets do not count. (a(b)c)
            // goes to depth 2, back to 1 at the first closing bracket and ends at the second,
            // where the depth is 0.
            for (; i < n && !closed; ++i) {
                if (d[i] == '\\')
                    ++i;
                else if (d[i] == '(')
                    ++depth;
                else if (d[i] == ')')
                    closed = --depth == 0;
            }
            if (!closed)
                return false;
        } else if ((c == '<' || c == '>') && i + 1 < n && d[i + 1] == c) {
            // Taken as one token, so that the start of a dictionary is not read as a hex string.
            i += 2;
        } else if (c == '<') {
            while (i < n && d[i] != '>')
                ++i;
            if (i == n)
                return false;
            ++i;
        } else if (c == '/') {
            t.kind = Token::Name;
            for (++i; i < n && !isWhite(d[i]) && !isDelimiter(d[i]);)
                ++i;
        } else if (isDelimiter(c)) {
            ++i;
        } else {
            t.kind = Token::Regular;
            while (i < n && !isWhite(d[i]) && !isDelimiter(d[i]))
                ++i;
        }
        t.end = i;
        const QByteArrayView w = word(t);
        // Only a whole regular token counts, so one of these words inside a string, a comment or a
        // name does not end the value.
        if (t.kind == Token::Regular && (w == "stream" || w == "endobj" || w == "startxref")) {
            keyword = w;
            stop = t.start;
            // The white space at both ends stays in the text, so Compact can put it straight
            // between "obj" and the closing keyword.
            value.text = pdf.mid(pos, stop - pos);
            return true;
        }
        if (t.kind == Token::Regular && w == "R" && last[1].kind == Token::Regular &&
            last[2].kind == Token::Regular && allDigits(word(last[1])) && allDigits(word(last[2]))) {
            const bool length = last[0].kind == Token::Name && word(last[0]) == "/Length";
            value.refs.append({last[1].start - pos, t.end - pos, word(last[1]).toInt(), length});
            // The window is emptied so that the name before this reference is not applied to a
            // token after it.
            last[0] = last[1] = last[2] = Token{};
            continue;
        }
        // Nesting is not tracked, so a /Type in an inner dictionary counts as well. That can pin
        // an object needlessly, which only costs a merge.
        if (t.kind == Token::Name && follows("/Type"))
            value.pinned |= w == "/Page" || w == "/Pages" || w == "/Catalog" || w == "/Annot";
        if (t.kind == Token::Name && follows("/Subtype"))
            value.image |= w == "/Image";
        // The first number of "/Length 12 0 R" passes this test too and leaves 12 here. readStream
        // therefore lets a recorded /Length reference overrule this value.
        if (t.kind == Token::Regular && allDigits(w) && follows("/Length"))
            value.directLength = w.toLongLong();
        if (t.kind == Token::Regular && allDigits(w) && follows("/Size")) {
            value.sizeStart = t.start - pos;
            value.sizeEnd = t.end - pos;
        }
        last[0] = last[1];
        last[1] = last[2];
        last[2] = t;
    }
    return false;
}

// Skips white space; the position of what follows.
qsizetype skipWhite(const QByteArray& pdf, qsizetype i)
{
    while (i < pdf.size() && isWhite(pdf[i]))
        ++i;
    return i;
}

// The word (a run of regular characters) at `i`; `i` moves past it.
QByteArrayView nextWord(const QByteArray& pdf, qsizetype& i)
{
    i = skipWhite(pdf, i);
    const qsizetype start = i;
    while (i < pdf.size() && !isWhite(pdf[i]) && !isDelimiter(pdf[i]))
        ++i;
    return QByteArrayView(pdf.constData() + start, i - start);
}

// Compact keeps these in a list whose index is the object number. A number without an object stays
// not present, and references to it are written as null. streamStart matters only between
// readObject and readStream; objects made by putPicture do without it.
struct Object
{
    bool present = false;
    Value value;
    bool isStream = false;
    qsizetype streamStart = -1;
    QByteArray data;
    size_t dataHash = 0;
};

// Reads object `number` at `offset`: "number 0 obj", its value, its stream.
bool readObject(const QByteArray& pdf, qsizetype offset, int number, Object& object)
{
    qsizetype i = offset;
    // The three calls each move i on, and || keeps them in order. The number must be the one the
    // table gave for this offset; the generation is checked but not kept, as everything is written
    // with generation 0.
    if (nextWord(pdf, i) != QByteArray::number(number) || !allDigits(nextWord(pdf, i)) ||
        nextWord(pdf, i) != "obj")
        return false;
    QByteArrayView keyword;
    qsizetype stop = 0;
    if (!scan(pdf, i, object.value, keyword, stop) || keyword == "startxref")
        return false;
    object.present = true;
    if (keyword == "stream") {
        // Past the six letters of "stream" goes one line end, CR LF or LF. Any further byte
        // already belongs to the data.
        qsizetype start = stop + 6;
        if (start < pdf.size() && pdf[start] == '\r')
            ++start;
        if (start < pdf.size() && pdf[start] == '\n')
            ++start;
        object.isStream = true;
        object.streamStart = start;
    }
    return true;
}

// A stream's length given as a reference: the number that object holds.
qsizetype referredLength(const QList<Object>& objects, int target)
{
    if (target <= 0 || target >= objects.size() || !objects[target].present || objects[target].isStream)
        return -1;
    const QByteArray text = objects[target].value.text.trimmed();
    // The text still has its white space around it; once trimmed it must be digits alone. The -1
    // makes readStream give up.
    return allDigits(text) ? text.toLongLong() : -1;
}

bool readStream(const QByteArray& pdf, const QList<Object>& objects, Object& object)
{
    qsizetype length = object.value.directLength;
    for (const Ref& r : object.value.refs) {
        if (r.length)
            length = referredLength(objects, r.target);
    }
    if (length < 0 || object.streamStart + length > pdf.size())
        return false;
    // The length is tested against the file itself: "endstream" must follow, with white space
    // allowed between, so a wrong length is refused rather than cutting the data short.
    qsizetype after = skipWhite(pdf, object.streamStart + length);
    if (!QByteArrayView(pdf).sliced(after).startsWith("endstream"))
        return false;
    object.data = pdf.mid(object.streamStart, length);
    object.dataHash = qHash(object.data);
    return true;
}

// A picture the caller gave as an object of `objects`, with its soft mask
// as a new object at the end.
bool putPicture(QList<Object>& objects, int number, const PdfCompactor::Picture& picture)
{
    // Runs the text it builds through scan, so a made object carries the same references and flags
    // as one read from the file. If scan fails, the object comes back not present.
    auto made = [](const QByteArray& entries, const QByteArray& data, const QByteArray& more) {
        Object o;
        const QByteArray text = "\n<<\n" + entries + "\n/Length " + QByteArray::number(data.size()) + more +
                                "\n>>\nstream";
        QByteArrayView keyword;
        qsizetype stop = 0;
        if (!scan(text, 0, o.value, keyword, stop))
            return o;
        o.present = true;
        o.isStream = true;
        o.data = data;
        o.dataHash = qHash(data);
        return o;
    };
    QByteArray more;
    if (!picture.maskEntries.isEmpty()) {
        const Object mask = made(picture.maskEntries, picture.maskData, QByteArray());
        if (!mask.present)
            return false;
        // The size of the list is the number the mask is about to get, so it has to be read before
        // the append.
        more = "\n/SMask " + QByteArray::number(objects.size()) + " 0 R";
        objects.append(mask);
    }
    const Object image = made(picture.entries, picture.data, more);
    if (!image.present)
        return false;
    objects[number] = image;
    return true;
}

// `value` with every reference given by `spell` and, when `size` is not
// empty, the /Size number by it.
template <typename Spell>
QByteArray rewritten(const Value& value, Spell spell, const QByteArray& size = QByteArray())
{
    QByteArray out;
    out.reserve(value.text.size() + 16);
    qsizetype at = 0;
    auto copyTo = [&](qsizetype end) {
        out.append(QByteArrayView(value.text).sliced(at, end - at));
    };
    for (const Ref& r : value.refs) {
        // The copy only runs forward, so a /Size standing before this reference must be written
        // first. In "/Size 9 /Root 3 0 R" the text is copied up to 6, the new size goes in, and
        // copying resumes at 7. Then `at` lies past sizeStart, which keeps the size from being
        // written twice; a sizeStart of -1 does not match at all.
        if (!size.isEmpty() && value.sizeStart >= at && value.sizeStart < r.start) {
            copyTo(value.sizeStart);
            out.append(size);
            at = value.sizeEnd;
        }
        copyTo(r.start);
        out.append(spell(r));
        at = r.end;
    }
    if (!size.isEmpty() && value.sizeStart >= at) {
        copyTo(value.sizeStart);
        out.append(size);
        at = value.sizeEnd;
    }
    copyTo(value.text.size());
    return out;
}

} // namespace

namespace PdfCompactor {

QByteArray Compact(const QByteArray& pdf, const Replace& replace)
{
    // The cross-reference table and the trailer.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return {};
    qsizetype i = startxref + 9;
    const QByteArrayView xrefWord = nextWord(pdf, i);
    if (!allDigits(xrefWord))
        return {};
    i = xrefWord.toLongLong();
    if (nextWord(pdf, i) != "xref")
        return {};
    QHash<int, qsizetype> offsets;
    int count = 0;
    for (;;) {
        // A trial position: i moves only after a whole section is read, or past "trailer". A
        // section headed "0 3" describes objects 0, 1 and 2 and raises count to 3.
        qsizetype at = i;
        const QByteArrayView first = nextWord(pdf, at);
        if (first == "trailer") {
            i = at;
            break;
        }
        const QByteArrayView entries = nextWord(pdf, at);
        if (!allDigits(first) || !allDigits(entries))
            return {};
        const int from = first.toInt();
        for (int k = 0; k < entries.toInt(); ++k) {
            const QByteArrayView offset = nextWord(pdf, at);
            const QByteArrayView generation = nextWord(pdf, at);
            const QByteArrayView kind = nextWord(pdf, at);
            if (!allDigits(offset) || !allDigits(generation) || (kind != "n" && kind != "f"))
                return {};
            // Free entries get no offset but still raise count below, so that their numbers are
            // valid indexes.
            if (kind == "n" && offset.toLongLong() > 0)
                offsets.insert(from + k, offset.toLongLong());
            count = std::max(count, from + k + 1);
        }
        i = at;
    }
    Value trailer;
    QByteArrayView keyword;
    qsizetype stop = 0;
    // /Prev and /XRefStm point to further tables, whose objects would be absent from the one read
    // here.
    if (!scan(pdf, i, trailer, keyword, stop) || keyword != "startxref" || trailer.text.contains("/Prev") ||
        trailer.text.contains("/XRefStm"))
        return {};

    // Every object, then the streams, whose lengths may come after them.
    QList<Object> objects(count);
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it) {
        if (!readObject(pdf, it.value(), it.key(), objects[it.key()]))
            return {};
    }
    for (Object& o : objects) {
        if (o.isStream && !readStream(pdf, objects, o))
            return {};
    }
    if (replace) {
        // Runs to count, not to the size of the list, so masks appended by putPicture are not
        // offered to the caller. An append may move the list, so o must not be used after
        // putPicture.
        for (int n = 0; n < count; ++n) {
            Object& o = objects[n];
            if (!o.isStream || !o.value.image)
                continue;
            if (const std::optional<Picture> picture = replace(o.value.text, o.data)) {
                if (!putPicture(objects, n, *picture))
                    return {};
            }
        }
    }

    // An object merges with the first one like it once the objects it refers
    // to have merged: a function first, then the stitching function made of
    // it, its shading, its pattern.
    const int total = int(objects.size());
    QList<int> same(total, -1); // what each object merged into, once settled
    QList<bool> settling(total, false);
    QHash<QByteArray, int> first;
    first.reserve(total);
    // Usable once the settle loop is done. One lookup is enough, because an object that others
    // merged into stands for itself.
    auto kept = [&](int n) { return n < 0 || n >= total || !objects[n].present ? -1 : same[n]; };
    // Spells a reference both for the merge key and for the output. A stream's /Length becomes the
    // plain size of its data, so the object that held the number drops out unless something else
    // refers to it.
    auto lengthOrRef = [&](const Object& o, const Ref& r, int k, auto&& number) {
        if (r.length && o.isStream)
            return QByteArray::number(o.data.size());
        return k < 0 ? QByteArray("null") : QByteArray::number(number(k)) + " 0 R";
    };
    // A reference back to an object still settling (a cycle, or a chain too
    // deep to follow) names that object itself; it only merges less.
    constexpr int kDeepest = 1000;
    std::function<int(int, int)> settle = [&](int n, int depth) -> int {
        if (n < 0 || n >= total || !objects[n].present)
            return -1;
        if (same[n] >= 0)
            return same[n];
        const Object& o = objects[n];
        if (o.value.pinned || settling[n] || depth > kDeepest) {
            // Only a pinned object is settled here. One still in progress is settled by the call
            // already working on it, and one too deep by the loop below, which starts again at
            // depth 0.
            if (o.value.pinned)
                same[n] = n;
            return n;
        }
        settling[n] = true;
        // The key names what each target merged into. If function 9 merged into 5, a shading with
        // "9 0 R" and one with "5 0 R" get the same key when the rest of their text agrees.
        QByteArray key = rewritten(o.value, [&](const Ref& r) {
            const bool inlined = r.length && o.isStream;
            return lengthOrRef(o, r, inlined ? -1 : settle(r.target, depth + 1), [](int k) { return k; });
        });
        if (o.isStream) {
            key.append('\0');
            key.append(QByteArray::number(quint64(o.dataHash)));
        }
        int to = n;
        // An equal key is not proof for streams, since it holds only a hash of the data. The bytes
        // are compared, and if they differ this object stays on its own.
        const auto found = first.constFind(key);
        if (found == first.cend())
            first.insert(key, n);
        else if (objects[*found].data == o.data)
            to = *found;
        settling[n] = false;
        same[n] = to;
        return to;
    };
    for (int n = 0; n < total; ++n)
        settle(n, 0);

    // What the trailer reaches, numbered from 1 in the order of the file.
    QList<bool> reached(total, false);
    QList<int> pending;
    auto reach = [&](const Value& v, bool stream) {
        for (const Ref& r : v.refs) {
            const int k = kept(r.target);
            // The test for a stream's length must match the one in lengthOrRef: were a reference
            // skipped here but written there, it would name object 0. Marking before queueing
            // visits each object once, so cycles end.
            if (k >= 0 && !(r.length && stream) && !reached[k]) {
                reached[k] = true;
                pending.append(k);
            }
        }
    };
    reach(trailer, false);
    while (!pending.isEmpty()) {
        const int n = pending.takeLast();
        reach(objects[n].value, objects[n].isStream);
    }
    QList<int> number(total, 0);
    int written = 0;
    for (int n = 0; n < total; ++n) {
        if (reached[n])
            number[n] = ++written;
    }
    auto renumbered = [&](int k) { return number[k]; };

    // The bytes before the lowest object offset, the version line among them, are copied
    // unchanged.
    qsizetype headerEnd = pdf.size();
    for (const qsizetype offset : offsets)
        headerEnd = std::min(headerEnd, offset);
    QByteArray out;
    out.reserve(pdf.size());
    out.append(pdf.left(headerEnd));
    QList<qsizetype> at(written + 1, 0);
    for (int n = 0; n < total; ++n) {
        if (!reached[n])
            continue;
        const Object& o = objects[n];
        // Taken before the object's first byte is appended, and filed under the new number, as the
        // table below is written in that order.
        at[number[n]] = out.size();
        out.append(QByteArray::number(number[n]) + " 0 obj");
        out.append(rewritten(o.value, [&](const Ref& r) { return lengthOrRef(o, r, kept(r.target), renumbered); }));
        if (o.isStream) {
            out.append("stream\n");
            out.append(o.data);
            // This line end lies outside the stream's /Length, which counts o.data alone.
            out.append("\nendstream\n");
        }
        out.append("endobj\n");
    }
    const qsizetype xref = out.size();
    out.append("xref\n0 " + QByteArray::number(written + 1) + "\n0000000000 65535 f \n");
    // Each entry must be exactly 20 bytes, as the format lets readers compute its position. Offset
    // 1234 becomes 0000001234, and the space before the line end is part of the count.
    for (int k = 1; k <= written; ++k)
        out.append(QByteArray::number(at[k]).rightJustified(10, '0') + " 00000 n \n");
    out.append("trailer");
    out.append(rewritten(
        trailer,
        [&](const Ref& r) {
            const int k = kept(r.target);
            return k < 0 ? QByteArray("null") : QByteArray::number(number[k]) + " 0 R";
        },
        QByteArray::number(written + 1)));
    // /Size above counts entry 0 as well: 12 objects written give 13. The position here is that of
    // the word "xref", noted before the table was appended.
    out.append("startxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    return out;
}

} // namespace PdfCompactor
