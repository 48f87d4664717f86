#include "core/CfgCommands.h"

#include <QStringList>

namespace CfgCommands {

namespace {

template <class TUnit>
bool EndsWord(TUnit c)
{
    return IsBlank(c) || c == TUnit('"') || c == TUnit('{') || c == TUnit('}') || c == TUnit('(') ||
           c == TUnit(')') || c == TUnit('\'') || c == TUnit(',') || c == TUnit(':');
}

} // namespace

template <class TText>
QList<TText> Split(const TText& line)
{
    using TUnit = typename TText::value_type;
    QList<TText> commands;
    qsizetype at = 0;
    while (at < line.size()) {
        int quotes = 0;
        qsizetype end = at;
        for (; end < line.size(); ++end) {
            const TUnit c = line.at(end);
            if (c == TUnit('"'))
                ++quotes;
            else if (c == TUnit(';') && quotes % 2 == 0)
                break;
        }
        if (end - at > CommandMax) {
            commands.append(line.mid(at, CommandMax));
            at += CommandMax + 1;
        } else {
            commands.append(line.mid(at, end - at));
            at = end + 1;
        }
    }
    return commands;
}

template <class TText>
QList<TText> Tokens(const TText& command, int limit)
{
    using TUnit = typename TText::value_type;
    QList<TText> tokens;
    const qsizetype n = command.size();
    qsizetype i = 0;
    while (tokens.size() < limit) {
        while (i < n && IsBlank(command.at(i)))
            ++i;
        if (i >= n || (command.at(i) == TUnit('/') && i + 1 < n && command.at(i + 1) == TUnit('/')))
            break;
        const TUnit c = command.at(i);
        if (c == TUnit('"')) {
            const qsizetype start = ++i;
            while (i < n && command.at(i) != TUnit('"'))
                ++i;
            tokens.append(command.mid(start, i - start));
            if (i < n)
                ++i;
        } else if (EndsWord(c)) {
            tokens.append(command.mid(i++, 1));
        } else {
            const qsizetype start = i;
            while (i < n && !EndsWord(command.at(i)))
                ++i;
            tokens.append(command.mid(start, i - start));
        }
    }
    return tokens;
}

template QList<QByteArray> Split(const QByteArray&);
template QList<QString> Split(const QString&);
template QList<QByteArray> Tokens(const QByteArray&, int);
template QList<QString> Tokens(const QString&, int);

QStringList Lines(const QString& text)
{
    QStringList lines;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype lf = text.indexOf(QLatin1Char('\n'), at);
        if (lf < 0)
            lf = text.size();
        const qsizetype end = lf > at && text.at(lf - 1) == QLatin1Char('\r') ? lf - 1 : lf;
        lines.append(text.mid(at, end - at));
        at = lf + 1;
    }
    return lines;
}

void NameAndValue(const QString& command, QString& name, QString& value)
{
    const QList<QString> words = Tokens(command, 2);
    name = words.isEmpty() ? QString() : words.first();
    value = words.size() > 1 ? words.at(1) : QString();
}

} // namespace CfgCommands
