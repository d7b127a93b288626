#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

// One zlib stream of the default level, deflated piece by piece on Qt's
// thread pool the way parallel gzip does it: each piece is primed with the
// last 32 KiB of the piece before it as its dictionary and ends on a byte
// boundary (a sync flush), the last one ends the stream, and the pieces'
// check values are combined. The bytes of a piece are made on the pool too
// (filtered rows, converted pixels), so a caller hands over work, not data.
//
// The compressed stream goes to the sink in order, on the caller's thread:
// the first piece with the zlib header before it, each later piece on its
// own, and at the end the check value as four bytes of its own. A few pieces
// are kept under way; Add waits for the oldest when there are more.
class ParallelDeflate
{
public:
    // Takes the next part of the stream; false stops the stream.
    using Sink = std::function<bool(const QByteArray& bytes)>;
    // Makes a piece's bytes on the pool. Throwing or failing (returning
    // false) is a failure of the stream.
    using Producer = std::function<bool(QByteArray& bytes)>;

    explicit ParallelDeflate(Sink sink);
    // Waits for pieces still under way.
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    // The next piece; `last` ends the stream after it. False once anything failed.
    bool Add(Producer produce, bool last);
    // Hands on every piece, then the check value. False when anything
    // failed or no last piece was added.
    bool Finish();
    // Gives up: waits for the pieces under way and hands on nothing more.
    void Abandon();

    bool Failed() const { return m_failed; }
    QString ErrorString() const { return m_error; }

private:
    struct Piece;
    bool HandOn(bool all);
    bool Fail(const QString& why);

    Sink m_sink;
    std::deque<std::shared_ptr<Piece>> m_pending;
    std::shared_ptr<Piece> m_last;
    quint32 m_adler = 1;
    bool m_started = false;
    bool m_ended = false;
    bool m_failed = false;
    QString m_error;
};
