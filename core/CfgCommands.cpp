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
QList<TWordSpan> Spans(const TText& command, int limit)
{
    using TUnit = typename TText::value_type;
    QList<TWordSpan> spans;
    const qsizetype n = command.size();
    qsizetype i = 0;
    while (spans.size() < limit) {
        while (i < n && IsBlank(command.at(i)))
            ++i;
        if (i >= n || (command.at(i) == TUnit('/') && i + 1 < n && command.at(i + 1) == TUnit('/')))
            break;
        const qsizetype start = i;
        const TUnit c = command.at(i);
        if (c == TUnit('"')) {
            ++i;
            while (i < n && command.at(i) != TUnit('"'))
                ++i;
            if (i < n)
                ++i;
        } else if (EndsWord(c)) {
            ++i;
        } else {
            while (i < n && !EndsWord(command.at(i)))
                ++i;
        }
        spans.append({start, i});
    }
    return spans;
}

template <class TText>
TText WordText(const TText& command, const TWordSpan& span)
{
    using TUnit = typename TText::value_type;
    if (command.at(span.Start) != TUnit('"'))
        return command.mid(span.Start, span.End - span.Start);
    // A quoted word without its quotes; one the command ends before its closing quote runs to the end.
    const bool closed = span.End - span.Start >= 2 && command.at(span.End - 1) == TUnit('"');
    return command.mid(span.Start + 1, span.End - span.Start - (closed ? 2 : 1));
}

template <class TText>
QList<TText> Tokens(const TText& command, int limit)
{
    QList<TText> tokens;
    for (const TWordSpan& span : Spans(command, limit))
        tokens.append(WordText(command, span));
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

QList<TWordSpan> WordSpans(const QString& command, int limit)
{
    return Spans(command, limit);
}

void NameAndValue(const QString& command, QString& name, QString& value)
{
    const QList<QString> words = Tokens(command, 2);
    name = words.isEmpty() ? QString() : words.first();
    value = words.size() > 1 ? words.at(1) : QString();
}

QString WithValue(const QString& line, const QString& name, const QString& value, bool* found)
{
    QString wanted;
    QString ignored;
    NameAndValue(QStringLiteral("x ") + value, ignored, wanted);
    QString out = line;
    // Each command starts one unit after the end of the one before (a ";", or the unit a cut
    // command dropped), so its place follows from the lengths; changed from the last one back,
    // the places before it hold.
    const QList<QString> commands = Split(line);
    QList<qsizetype> starts;
    qsizetype at = 0;
    for (const QString& command : commands) {
        starts.append(at);
        at += command.size() + 1;
    }
    for (qsizetype k = commands.size() - 1; k >= 0; --k) {
        const QString& command = commands.at(k);
        const QList<TWordSpan> spans = Spans(command, 2);
        if (spans.isEmpty() || WordText(command, spans.first()) != name)
            continue;
        const TWordSpan set{spans.first().Start, spans.last().End};
        // A word glued to a quoted value ("3"x) would join the new one: a blank keeps it apart.
        const bool glued = set.End < command.size() && !EndsWord(command.at(set.End));
        // An empty value with a word after it would make that word the value: "" holds its place.
        const bool holdsPlace = value.isEmpty() && Spans(command, 3).size() > 2;
        const QString replacement = name + QLatin1Char(' ') + (holdsPlace ? QStringLiteral("\"\"") : value) +
                                    (glued ? QStringLiteral(" ") : QString());
        // A command at the engine's length limit is cut there: a new value would move the cut
        // and change what runs after it. Such a command is left as it is, and not counted.
        if (command.size() >= CommandMax ||
            command.size() - (set.End - set.Start) + replacement.size() > CommandMax)
            continue;
        if (found)
            *found = true;
        if ((spans.size() > 1 ? WordText(command, spans.at(1)) : QString()) == wanted)
            continue;
        out.replace(starts.at(k) + set.Start, set.End - set.Start, replacement);
    }
    return out;
}

} // namespace CfgCommands
