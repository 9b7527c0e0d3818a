#include "IniFile.h"

#include "CodePage.h"
#include "RedTevoError.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Stations edit this file with Windows editors as well as Linux ones: take UTF-8 when the bytes
// are valid UTF-8, the host's Windows-1252 otherwise.
bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// One line of the file as the reader understands it, with the byte offsets the writer needs to
// change it without touching anything else.
struct IniLine {
    enum class Kind { Blank, Comment, Section, Entry, Other };

    qsizetype begin = 0;
    qsizetype contentEnd = 0; // before the CR LF or LF
    qsizetype end = 0; // after the LF, or the end of the file
    Kind kind = Kind::Other;
    bool sectionClosed = false;
    QString name; // section name or key, trimmed
    QString value; // an entry's value, trimmed, quotes kept
    qsizetype valueBegin = 0; // the byte after an entry's "="

    bool hasLineEnd() const { return end > contentEnd; }
    bool isSection(const QString& section) const
    {
        return kind == Kind::Section && sectionClosed && name.compare(section, Qt::CaseInsensitive) == 0;
    }
    bool isEntry(const QString& key) const
    {
        return kind == Kind::Entry && name.compare(key, Qt::CaseInsensitive) == 0;
    }
};

// The reader and the writer share this one parse, so a value written is the value read back.
QList<IniLine> parseLines(const QByteArray& bytes)
{
    const bool utf8 = isUtf8(bytes);
    // One decoder for the whole file, so a byte order mark is dropped at its start only.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QList<IniLine> lines;
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        IniLine line;
        line.begin = begin;
        const qsizetype newline = bytes.indexOf('\n', begin);
        line.end = newline < 0 ? bytes.size() : newline + 1;
        line.contentEnd = newline < 0 ? bytes.size() : newline;
        if (line.contentEnd > begin && bytes[line.contentEnd - 1] == '\r') {
            --line.contentEnd;
        }
        const QByteArrayView raw(bytes.constData() + begin, line.contentEnd - begin);
        const QString decoded = utf8 ? decoder.decode(raw) : CodePage::fromWindows1252(raw.data(), raw.size());
        const QStringView text = QStringView(decoded).trimmed();
        if (text.isEmpty()) {
            line.kind = IniLine::Kind::Blank;
        } else if (text.front() == u';') {
            line.kind = IniLine::Kind::Comment;
        } else if (text.front() == u'[') {
            line.kind = IniLine::Kind::Section;
            const qsizetype close = text.indexOf(u']');
            line.sectionClosed = close > 0;
            line.name = text.mid(1, close - 1).trimmed().toString();
        } else if (const qsizetype equals = text.indexOf(u'='); equals > 0) {
            line.kind = IniLine::Kind::Entry;
            line.name = text.left(equals).trimmed().toString();
            line.value = text.mid(equals + 1).trimmed().toString();
            // "=" is one byte in both encodings and never part of another character.
            line.valueBegin = bytes.indexOf('=', begin) + 1;
        }
        lines.append(line);
        begin = line.end;
    }
    return lines;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

[[noreturn]] void throwWriteError(const QString& path, int error)
{
    throw RedTevoError(u"No se pudo escribir el archivo %1: %2"_s.arg(path, systemReason(error)));
}

// Closes on every way out; a descriptor whose close matters is closed by hand and checked.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        done += written;
    }
    return true;
}

// The bytes of the file, or nothing when it does not exist yet.
std::optional<QByteArray> readExisting(const QString& path, const QString& shownPath, struct stat& status)
{
    const QByteArray name = QFile::encodeName(path);
    Descriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throwWriteError(shownPath, errno);
    }
    if (::fstat(fd.get(), &status) != 0) {
        throwWriteError(shownPath, errno);
    }
    QByteArray bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throwWriteError(shownPath, errno);
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, count);
    }
    // Replacing the file by rename would get past a read-only mark on the file itself, which an
    // administrator sets precisely to keep the file as it is.
    Descriptor probe(::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (probe.get() < 0) {
        throwWriteError(shownPath, errno);
    }
    return bytes;
}

void replaceFile(const QString& path, const QString& shownPath, const QByteArray& bytes, const struct stat* previous)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    QByteArray temporaryName;
    int created = -1;
    for (int attempt = 0; created < 0; ++attempt) {
        temporaryName = QFile::encodeName(
            u"%1/.%2.%3"_s.arg(folder, target.fileName(), QString::number(QRandomGenerator::global()->generate(), 36)));
        // 0666 lets the umask decide a new file's permissions, as for any file the program creates.
        created = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && (errno != EEXIST || attempt == 100)) {
            throwWriteError(shownPath, errno);
        }
    }
    Descriptor fd(created);
    const auto fail = [&](int error) {
        ::close(fd.release());
        ::unlink(temporaryName.constData());
        throwWriteError(shownPath, error);
    };
    if (previous != nullptr) {
        // Only root could give the file back to its owner; anyone else already is the owner
        // or writes through the group, whose rights the copied mode keeps.
        if (::geteuid() == 0 && ::fchown(fd.get(), previous->st_uid, previous->st_gid) != 0) {
            fail(errno);
        }
        if (::fchmod(fd.get(), previous->st_mode & 07777) != 0) {
            fail(errno);
        }
    }
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        fail(errno);
    }
    if (::close(fd.release()) != 0) {
        const int error = errno;
        ::unlink(temporaryName.constData());
        throwWriteError(shownPath, error);
    }
    if (::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temporaryName.constData());
        throwWriteError(shownPath, error);
    }
}

// A value the reader would change (blanks at its ends, or quotes around it) is quoted once more.
QString storedValue(const QString& value)
{
    const bool quoted
        = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
    return quoted || value != value.trimmed() ? u'"' + value + u'"' : value;
}

bool hasNonAscii(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// New text takes the file's own encoding; a file of plain ASCII takes the host's Windows-1252
// unless the text does not fit in it.
QByteArray encodeLike(const QByteArray& file, const QString& text)
{
    if (isUtf8(file) && hasNonAscii(file)) {
        return text.toUtf8();
    }
    QByteArray windows = CodePage::toWindows1252(text);
    if (!isUtf8(file) || CodePage::fromWindows1252(windows) == text) {
        return windows;
    }
    return text.toUtf8();
}

QByteArray lineEndOf(const QByteArray& bytes)
{
    const qsizetype newline = bytes.indexOf('\n');
    return newline < 0 || (newline > 0 && bytes[newline - 1] == '\r') ? "\r\n"_ba : "\n"_ba;
}

void checkName(const QString& shownPath, const QString& section, const QString& key, const QString& value)
{
    const auto breaksLine = [](const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); };
    const bool badSection = breaksLine(section) || section.contains(u']') || section != section.trimmed();
    const bool badKey = breaksLine(key) || key.isEmpty() || key.contains(u'=') || key != key.trimmed()
        || key.startsWith(u'[') || key.startsWith(u';');
    if (badSection || badKey || breaksLine(value)) {
        throw RedTevoError(u"No se puede guardar [%1] %2 en el archivo %3: el nombre o el valor no caben en "
                           "una línea del archivo"_s.arg(section, key, shownPath));
    }
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

bool IniFile::exists() const
{
    return QFile::exists(m_path);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return defaultValue;
    }
    bool inSection = false;
    for (const IniLine& line : parseLines(file.readAll())) {
        if (line.kind == IniLine::Kind::Section) {
            inSection = line.isSection(section);
        } else if (inSection && line.isEntry(key)) {
            return unquoted(line.value);
        }
    }
    return defaultValue;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) const
{
    checkName(m_path, section, key, value);
    // A link stays a link: its target is the file that changes.
    const QFileInfo info(m_path);
    QString target = m_path;
    if (info.isSymLink()) {
        target = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    }
    struct stat status { };
    const std::optional<QByteArray> existing = readExisting(target, m_path, status);
    const QByteArray old = existing.value_or(QByteArray());
    const QList<IniLine> lines = parseLines(old);
    const QByteArray lineEnd = lineEndOf(old);

    QByteArray updated;
    qsizetype sectionAt = -1;
    qsizetype insertAfter = -1;
    bool inSection = false;
    bool inFirstSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines[i];
        if (line.kind == IniLine::Kind::Section) {
            inSection = line.isSection(section);
            inFirstSection = inSection && sectionAt < 0;
            if (inFirstSection) {
                sectionAt = insertAfter = i;
            }
        } else if (inSection && line.isEntry(key)) {
            updated = old.left(line.valueBegin) + encodeLike(old, storedValue(value)) + old.mid(line.contentEnd);
            break;
        } else if (inFirstSection && (line.kind == IniLine::Kind::Entry || line.kind == IniLine::Kind::Other)) {
            // Blank lines and comments after a section's last entry usually introduce the next section.
            insertAfter = i;
        }
    }
    if (updated.isNull()) {
        const QByteArray entry = encodeLike(old, key + u'=' + storedValue(value)) + lineEnd;
        if (sectionAt >= 0) {
            const IniLine& last = lines[insertAfter];
            updated = old.left(last.end) + (last.hasLineEnd() ? QByteArray() : lineEnd) + entry + old.mid(last.end);
        } else {
            const bool open = !old.isEmpty() && !old.endsWith('\n');
            updated = old + (open ? lineEnd : QByteArray()) + encodeLike(old, u'[' + section + u']') + lineEnd + entry;
        }
    }
    replaceFile(target, m_path, updated, existing ? &status : nullptr);
}
