#include "mods/common/Parabot.h"

#include "core/UInit.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace Parabot {

namespace {

QString OnOff(const TIniFile& store, const QString& key)
{
    QString out;
    UInit::TextToOnOff(store.ReadString(QStringLiteral("Default"), key, QStringLiteral("0")), out);
    return out;
}

// The key a "Key = Value" line sets, trimmed and in lower case; "" for a line without "=" (a
// comment line such as "# MinPlayers = 4" has a key of its own that matches none).
QByteArray KeyOf(const QByteArray& line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.left(eq).trimmed().toLower();
}

struct TLine {
    QByteArray Body;
    QByteArray End;   // "\r\n", "\n", "\r" or "" for a last line without one
};

// The file's lines with their own ends, so the lines left alone go back byte for byte.
QList<TLine> SplitKeepingEnds(const QByteArray& bytes)
{
    QList<TLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        const qsizetype endSize = c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n' ? 2 : 1;
        lines.append({bytes.mid(start, i - start), bytes.mid(i, endSize)});
        i += endSize - 1;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append({bytes.mid(start), QByteArray()});
    return lines;
}

// A reason of the file layer as a sentence of its own.
QString Sentence(const QString& why, const QString& plain)
{
    if (why.isEmpty())
        return plain;
    return why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.');
}

} // namespace

QStringList CfgLines(const TIniFile& store, int spawnBots, bool peaceFromStore)
{
    const QString peace = peaceFromStore ? OnOff(store, QStringLiteral("botdontshoot")) : QStringLiteral("off");
    return {QStringLiteral("MinPlayers = ") + QString::number(qMax(0, spawnBots) + 1),
            QStringLiteral("PeaceMode = ") + peace,
            QStringLiteral("RestrictedWeaponMode = ") + OnOff(store, QStringLiteral("RestrictedWeaponMode")),
            QStringLiteral("MinAimSkill = 1"),
            QStringLiteral("MaxAimSkill = 10"),
            QStringLiteral("BotChat = ") + OnOff(store, QStringLiteral("BotChat")),
            QStringLiteral("ChatFile = \"ChatEnglish.txt\""),
            QStringLiteral("AlwaysRespond = ") + OnOff(store, QStringLiteral("AlwaysRespond"))};
}

QByteArray MergeCfg(const QByteArray& old, const QStringList& managed)
{
    QList<QByteArray> lines, keys;
    for (const QString& line : managed) {
        lines << line.toUtf8();
        keys << KeyOf(lines.last());
    }
    static const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    const QList<TLine> read = SplitKeepingEnds(old);
    // Lines added at the end end as the file's lines do.
    QByteArray fileEnd = QByteArrayLiteral("\r\n");
    for (const TLine& line : read)
        if (!line.End.isEmpty()) {
            fileEnd = line.End;
            break;
        }

    QByteArray out;
    out.reserve(old.size() + 256);
    QList<bool> set(lines.size(), false);
    for (qsizetype n = 0; n < read.size(); ++n) {
        QByteArray body = read[n].Body;
        const bool marked = n == 0 && body.startsWith(bom);
        if (marked)
            body.remove(0, bom.size());
        const QByteArray key = KeyOf(body);
        const qsizetype k = key.isEmpty() ? -1 : keys.indexOf(key);
        if (k < 0) {
            out += read[n].Body + read[n].End;
            continue;
        }
        // Every line of a managed key gets its value, so whichever of two lines Parabot keeps
        // holds the program's.
        out += (marked ? bom : QByteArray()) + lines[k] + read[n].End;
        set[k] = true;
    }
    bool ended = read.isEmpty() || !read.last().End.isEmpty();
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (set[k])
            continue;
        if (!ended)
            out += fileEnd;
        out += lines[k] + fileEnd;
        ended = true;
    }
    return out;
}

bool WriteCfg(const QString& path, const TIniFile& store, int spawnBots, bool peaceFromStore,
              QString& error)
{
    const QString file = FileSys::Resolve(path);
    if (!FileSys::DirectoryExists(QFileInfo(file).absolutePath())) {
        error = QStringLiteral("Can't write ") + QDir::toNativeSeparators(file) +
                QStringLiteral(": the folder ") + QDir::toNativeSeparators(QFileInfo(file).absolutePath()) +
                QStringLiteral(" does not exist (is Parabot installed?).");
        return false;
    }
    // The user's own settings in the file (MaxPlayers, another chat file ...) are kept: only the
    // program's keys change.
    QByteArray old;
    QString why;
    if (FileSys::FileExists(file) && !FileSys::ReadBytes(file, old, &why)) {
        error = Sentence(why, QStringLiteral("Can't read ") + QDir::toNativeSeparators(file) + QStringLiteral("."));
        return false;
    }
    const QByteArray merged = MergeCfg(old, CfgLines(store, spawnBots, peaceFromStore));
    if (FileSys::FileExists(file) && merged == old)
        return true;
    if (!FileSys::WriteBytes(file, merged, &why)) {
        error = Sentence(why, QStringLiteral("Can't write ") + QDir::toNativeSeparators(file) + QStringLiteral("."));
        return false;
    }
    return true;
}

} // namespace Parabot
