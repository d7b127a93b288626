#include "export/JpegBandWriter.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

// libjpeg's state and the few bytes on their way to the file. libjpeg gives
// up on an error by calling its error exit, which must not return: ours
// keeps the message and jumps back to the guarded step that was running,
// over libjpeg's own frames only. A device that refuses bytes is noted by
// the destination and never jumps.
struct JpegBandWriter::Encoder
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_destination_mgr destination{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX]{};
    bool created = false;
    QSize size;
    UINT16 density = 0; // dots per inch

    QIODevice* out = nullptr;
    std::array<JOCTET, 64 * 1024> buffer{};
    bool writeFailed = false;
    QString writeError;

    // The rows of the step that writes rows.
    JSAMPARRAY rows = nullptr;
    JDIMENSION rowCount = 0;

    // Hands `length` bytes of the buffer to the file; a refusal is kept.
    void put(size_t length)
    {
        if (!writeFailed && length > 0 &&
            out->write(reinterpret_cast<const char*>(buffer.data()), qint64(length)) != qint64(length)) {
            writeFailed = true;
            writeError = out->errorString();
        }
        destination.next_output_byte = buffer.data();
        destination.free_in_buffer = buffer.size();
    }
};

namespace {

using Encoder = JpegBandWriter::Encoder;

Encoder* encoderOf(j_common_ptr info)
{
    return static_cast<Encoder*>(info->client_data);
}

[[noreturn]] void errorExit(j_common_ptr info)
{
    Encoder* e = encoderOf(info);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings and traces are not printed: the outcome is told once, by the caller.
void outputMessage(j_common_ptr) {}

void initDestination(j_compress_ptr) {}

boolean emptyOutputBuffer(j_compress_ptr info)
{
    Encoder* e = encoderOf(reinterpret_cast<j_common_ptr>(info));
    e->put(e->buffer.size());
    return TRUE;
}

void termDestination(j_compress_ptr info)
{
    Encoder* e = encoderOf(reinterpret_cast<j_common_ptr>(info));
    e->put(e->buffer.size() - info->dest->free_in_buffer);
}

// Runs one step of libjpeg's; false when libjpeg gave up in it. Nothing
// here or in the steps owns anything a jump out of libjpeg would skip.
bool guarded(Encoder* e, void (*step)(Encoder*))
{
    if (setjmp(e->jump) != 0)
        return false;
    step(e);
    return true;
}

} // namespace

JpegBandWriter::JpegBandWriter(QIODevice& out, QSize size, int dotsPerInch)
    : m_rows(size), m_encoder(std::make_unique<Encoder>())
{
    Encoder* e = m_encoder.get();
    e->out = &out;
    e->info.err = jpeg_std_error(&e->errors);
    e->errors.error_exit = errorExit;
    e->errors.output_message = outputMessage;
    e->info.client_data = e;
    e->destination.init_destination = initDestination;
    e->destination.empty_output_buffer = emptyOutputBuffer;
    e->destination.term_destination = termDestination;
    e->destination.next_output_byte = e->buffer.data();
    e->destination.free_in_buffer = e->buffer.size();
    e->size = size;
    e->density = UINT16(std::clamp(dotsPerInch, 1, 65535));

    const bool started = guarded(e, [](Encoder* c) {
        jpeg_create_compress(&c->info);
        c->created = true;
        c->info.dest = &c->destination;
        c->info.image_width = JDIMENSION(std::max(c->size.width(), 0));
        c->info.image_height = JDIMENSION(std::max(c->size.height(), 0));
        c->info.input_components = 3;
        c->info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c->info);
        c->info.density_unit = 1; // dots per inch
        c->info.X_density = c->density;
        c->info.Y_density = c->density;
        jpeg_set_quality(&c->info, 75, TRUE);
        jpeg_start_compress(&c->info, TRUE);
    });
    outcome(started);
}

JpegBandWriter::~JpegBandWriter()
{
    if (m_encoder->created)
        jpeg_destroy_compress(&m_encoder->info);
}

QString JpegBandWriter::ErrorString() const
{
    return m_rows.Error();
}

bool JpegBandWriter::AddBand(const QImage& given)
{
    const QImage band = m_rows.Take(given);
    if (band.isNull())
        return false;
    // libjpeg only reads the rows it is given.
    std::vector<JSAMPROW> rows(size_t(band.height()));
    for (int y = 0; y < band.height(); ++y)
        rows[size_t(y)] = const_cast<JSAMPROW>(band.constScanLine(y));
    Encoder* e = m_encoder.get();
    e->rows = rows.data();
    e->rowCount = JDIMENSION(rows.size());
    const bool written = guarded(e, [](Encoder* c) {
        for (JDIMENSION done = 0, more = 1; done < c->rowCount && more > 0; done += more)
            more = jpeg_write_scanlines(&c->info, c->rows + done, c->rowCount - done);
    });
    e->rows = nullptr;
    return outcome(written);
}

bool JpegBandWriter::Finish()
{
    if (!m_rows.Complete())
        return false;
    return outcome(guarded(m_encoder.get(), [](Encoder* c) { jpeg_finish_compress(&c->info); }));
}

bool JpegBandWriter::outcome(bool stepped)
{
    // A device's refusal came first: libjpeg went on without the bytes.
    if (m_encoder->writeFailed)
        return m_rows.Fail(m_encoder->writeError);
    if (!stepped)
        return m_rows.Fail(QString::fromLocal8Bit(m_encoder->message));
    return !m_rows.Failed();
}
