#include "ParallelDeflate.h"

#include <QThreadPool>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <future>
#include <zlib.h>

namespace {

// The deflate window: a piece sees this much of the stream before it.
constexpr int kDictionary = 32768;

} // namespace

// One piece on its way into the stream: made, then deflated, on the pool.
struct ParallelDeflate::Piece
{
    std::promise<QByteArray> tail; // its last bytes, published first: the next piece's dictionary
    std::shared_future<QByteArray> tailReady;
    std::promise<void> deflated;
    std::future<void> deflatedReady;
    QByteArray compressed;
    quint32 adler = 1;
    qsizetype length = 0;
    QString error;
};

namespace {

void deflatePiece(ParallelDeflate::Producer& produce, const std::shared_future<QByteArray>& before,
                  bool last, QByteArray& compressed, quint32& adler, qsizetype& length, QString& error,
                  std::promise<QByteArray>& tail)
{
    QByteArray data;
    bool made = false;
    try {
        made = produce(data);
    } catch (...) {
    }
    tail.set_value(made ? data.right(kDictionary) : QByteArray());
    if (!made) {
        error = QStringLiteral("The picture's rows could not be prepared.");
        return;
    }
    length = data.size();
    adler = quint32(
        adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    // The piece before publishes its tail before it deflates, and it was
    // started first: waiting for it cannot wait for us.
    const QByteArray dictionary = before.valid() ? before.get() : QByteArray();

    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        error = QStringLiteral("The compressor could not start.");
        return;
    }
    if (!dictionary.isEmpty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()), uInt(dictionary.size()));
    compressed.resize(qsizetype(deflateBound(&z, uLong(data.size()))) + 16);
    z.next_in = reinterpret_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(compressed.data());
    z.avail_out = uInt(compressed.size());
    // A piece other than the last ends on a byte boundary without closing
    // the stream, so the next one can follow it.
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool complete = z.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK && z.avail_out > 0);
    if (!complete)
        error = QStringLiteral("The picture could not be compressed.");
    // A piece waiting for its turn holds what it came to, not the bound.
    compressed.resize(qsizetype(z.total_out));
    compressed.squeeze();
    deflateEnd(&z);
}

} // namespace

ParallelDeflate::ParallelDeflate(Sink sink) : m_sink(std::move(sink)) {}

ParallelDeflate::~ParallelDeflate()
{
    Abandon();
}

void ParallelDeflate::Abandon()
{
    // Pieces under way refer to nothing of ours but themselves; still, let
    // them finish before their results go.
    for (const auto& piece : m_pending)
        piece->deflatedReady.wait();
    m_pending.clear();
    m_last.reset();
}

bool ParallelDeflate::Fail(const QString& why)
{
    if (!m_failed) {
        m_failed = true;
        m_error = why;
    }
    return false;
}

bool ParallelDeflate::Add(Producer produce, bool last)
{
    if (m_failed)
        return false;
    if (m_ended)
        return Fail(QStringLiteral("The compressed stream has already ended."));
    m_ended = last;

    auto piece = std::make_shared<Piece>();
    piece->tailReady = piece->tail.get_future().share();
    piece->deflatedReady = piece->deflated.get_future();
    std::shared_future<QByteArray> before;
    if (m_last)
        before = m_last->tailReady;
    QThreadPool::globalInstance()->start([piece, produce = std::move(produce), before, last]() mutable {
        deflatePiece(produce, before, last, piece->compressed, piece->adler, piece->length, piece->error,
                     piece->tail);
        produce = nullptr; // what it holds goes before the piece is handed on
        piece->deflated.set_value();
    });
    m_pending.push_back(piece);
    m_last = piece;
    return HandOn(false);
}

bool ParallelDeflate::HandOn(bool all)
{
    const size_t keep = all ? 0 : size_t(std::max(2, QThreadPool::globalInstance()->maxThreadCount()));
    while (m_pending.size() > keep ||
           (!m_pending.empty() &&
            m_pending.front()->deflatedReady.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        const std::shared_ptr<Piece> piece = m_pending.front();
        piece->deflatedReady.wait();
        m_pending.pop_front();
        if (m_failed)
            continue;
        if (!piece->error.isEmpty()) {
            Fail(piece->error);
            continue;
        }
        QByteArray data;
        if (!m_started) {
            // The zlib header of a stream of the default level.
            data = QByteArray("\x78\x9c", 2);
            m_started = true;
        }
        data += piece->compressed;
        m_adler = quint32(adler32_combine(m_adler, piece->adler, piece->length));
        if (!m_sink(data))
            Fail(QStringLiteral("The compressed stream could not be written."));
    }
    return !m_failed;
}

bool ParallelDeflate::Finish()
{
    if (!HandOn(true))
        return false;
    if (!m_ended)
        return Fail(QStringLiteral("The compressed stream has no end."));
    QByteArray check(4, '\0');
    qToBigEndian(m_adler, check.data());
    if (!m_sink(check))
        return Fail(QStringLiteral("The compressed stream could not be written."));
    return true;
}
