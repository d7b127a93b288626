/*
 * Turns the program's arguments into a CommandLine value. Both public forms of Parse end in one
 * private parser, which first sorts the arguments into options and file names, then checks that
 * the options fit together, and last picks the action from the mode and the number of names. The
 * first mistake found ends the parse with an Invalid result that carries the message. The names'
 * original bytes are carried along, so that a caller can tell whether decoding changed a name.
 */
#include "app/CommandLine.h"

#include <QFile>

namespace {
constexpr int kLowestDpi = 100;
constexpr int kHighestDpi = 600;

// Starts from a fresh value, so nothing parsed before the mistake reaches the caller.
CommandLine invalid(const QString& why)
{
    CommandLine c;
    c.action = CommandLine::Action::Invalid;
    c.error = why;
    return c;
}
} // namespace

CommandLine CommandLine::Parse(const QList<QByteArray>& arguments)
{
    QStringList decoded;
    for (const QByteArray& a : arguments)
        decoded << QFile::decodeName(a);
    return parse(decoded, &arguments);
}

CommandLine CommandLine::Parse(const QStringList& arguments)
{
    return parse(arguments, nullptr);
}

// Encodes the decoded name again and compares it with the bytes given; a byte that could not be
// decoded does not come back the same. With no card named the bytes are null and the answer is
// true.
bool CommandLine::CardNameIsFaithful() const
{
    return cardBytes.isNull() || QFile::encodeName(card) == cardBytes;
}

bool CommandLine::OutputNameIsFaithful() const
{
    return outputBytes.isNull() || QFile::encodeName(output) == outputBytes;
}

CommandLine CommandLine::parse(const QStringList& arguments, const QList<QByteArray>* given)
{
    CommandLine c;
    QStringList rest;
    // Where each of the rest came from, so that its bytes are known.
    QList<int> restAt;
    // rest and restAt grow together, so index k finds the argument a name came from. Without the
    // given bytes the name itself is encoded, and the faithfulness checks then hold.
    const auto bytesOf = [&](int k) { return given ? given->value(restAt[k]) : QFile::encodeName(rest[k]); };
    bool sawExport = false, sawPrint = false, sawPrintTo = false, sawDpi = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--export")) {
            sawExport = true;
        } else if (a == QLatin1String("--print")) {
            sawPrint = true;
        } else if (a == QLatin1String("--print-to")) {
            if (i + 1 >= arguments.size())
                return invalid(QStringLiteral("--print-to needs the name of a printer"));
            sawPrintTo = true;
            // The next argument is taken whatever it looks like: "--print-to --dpi" names a
            // printer "--dpi". Advancing i keeps the loop from reading it again as an option.
            c.printer = arguments[++i];
        } else if (a == QLatin1String("--dpi")) {
            if (i + 1 >= arguments.size())
                return invalid(QStringLiteral("--dpi needs a number from 100 to 600"));
            bool ok = false;
            c.dpi = arguments[++i].toInt(&ok);
            // Both ends are allowed: 100 and 600 pass, while 99, 601 and "abc" are refused.
            if (!ok || c.dpi < kLowestDpi || c.dpi > kHighestDpi)
                return invalid(QStringLiteral("--dpi needs a number from 100 to 600"));
            sawDpi = true;
        } else if (a == QLatin1String("--sections")) {
            c.sections = true;
        } else if (a == QLatin1String("--vector")) {
            c.vector = true;
        } else if (a == QLatin1String("--overwrite")) {
            c.overwrite = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Returns at once, so later arguments and the checks on combinations no longer matter:
            // "--export --help" asks for help. A mistake standing before it is still reported
            // instead.
            c.action = Action::Help;
            return c;
        } else if (a == QLatin1String("--version")) {
            c.action = Action::Version;
            return c;
        } else if (a == QLatin1String("--")) {
            // After a bare "--" everything is a file name, which lets a card whose name starts
            // with two dashes be given.
            for (int j = i + 1; j < arguments.size(); ++j) {
                rest << arguments[j];
                restAt << j;
            }
            break;
        } else if (a.startsWith(QLatin1String("--"))) {
            // An argument with a single dash, such as "-x", does not come here; apart from "-h" it
            // counts as a file name.
            return invalid(QStringLiteral("unknown option %1").arg(a));
        } else {
            rest << a;
            restAt << i;
        }
    }

    // Counts different modes, not occurrences: "--print --print" is still one mode.
    const int modes = int(sawExport) + int(sawPrint) + int(sawPrintTo);
    if (modes > 1)
        return invalid(QStringLiteral("--export, --print and --print-to cannot be combined"));
    // sawDpi is needed because c.dpi starts at 300, so its value alone cannot tell whether the
    // option was given.
    if (!sawExport && (sawDpi || c.sections || c.vector || c.overwrite))
        return invalid(QStringLiteral("--dpi, --sections, --vector and --overwrite belong to --export"));

    if (sawExport) {
        if (rest.size() != 2)
            return invalid(QStringLiteral("--export needs a card file and an output file"));
        c.action = Action::Export;
        c.card = rest[0];
        c.cardBytes = bytesOf(0);
        c.output = rest[1];
        c.outputBytes = bytesOf(1);
        return c;
    }
    if (sawPrint || sawPrintTo) {
        if (rest.size() != 1)
            return invalid(QStringLiteral("printing needs one card file"));
        c.action = sawPrint ? Action::Print : Action::PrintTo;
        c.card = rest[0];
        c.cardBytes = bytesOf(0);
        return c;
    }
    // The desktop hands over every file the user chose at once.
    if (!rest.isEmpty()) {
        // card and cardBytes describe the first name, while cards holds them all, the first
        // included. With no name the action keeps its initial NewCard.
        c.action = Action::OpenCard;
        c.card = rest[0];
        c.cardBytes = bytesOf(0);
        c.cards = rest;
    }
    return c;
}

// Kept as it is printed, one line of the usage per line of code.
// clang-format off
QString CommandLine::Usage()
{
    return QStringLiteral(
        "Usage:\n"
        "  greeting [CARD...]                                     open the CARDs (or a new card) in the program\n"
        "  greeting --export CARD OUT.mrtc|OUT.mrtt [--overwrite] write CARD again as a current card or template\n"
        "  greeting --export CARD OUT.pdf|OUT.png|... [--dpi N] [--sections] [--overwrite]\n"
        "                                                         the card's sheets as a PDF or pictures\n"
        "                                                         (bmp, jpg, gif, png, tif), or one picture per\n"
        "                                                         section with --sections; N is 100 to 600 (300)\n"
        "  greeting --export CARD OUT.pdf --vector [--overwrite]  the sheets as a PDF of drawings: texts stay\n"
        "                                                         texts, shapes stay vectors\n"
        "  greeting --export CARD OUT.html|OUT.htm [--overwrite]  the card as a web page: OUT and one picture per\n"
        "                                                         section beside it (OUT1.jpg ... OUT4.jpg, two\n"
        "                                                         for a postcard), upright at 100 DPI\n"
        "  greeting --print CARD | --print-to PRINTER CARD        print on the default or the named printer\n"
        "  greeting --version                                     the program's name and version\n"
        "  greeting --help                                        this text\n");
}
// clang-format on
