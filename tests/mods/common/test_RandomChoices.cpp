// A window's "random", "Auto" and "Default" entries reach the bot program as its own random or
// default values, over every mod by its registration and every bot program its Mods file offers:
// bots are made in the window as a user makes them, one with every such entry chosen and, beside
// it, one for each fixed entry of the same control; the launch's lines are read back with the
// reader model of bots.md. A random entry written as one of the fixed entries' values would give
// every such bot one fixed class, side or skill.
#include "mods/common/EveryMod.h"
#include "mods/common/ModTestEnv.h"
#include "mods/common/ReaderModel.h"
#include "mods/common/EveryModTree.h"

#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/IniFile.h"
#include "ui/NumberEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using namespace EveryMod;
using namespace ReaderModel;

// A choice of the window's controls for one bot, as the user makes it: by the controls' names,
// so that it is made again in another window.
struct TChoice {
    QString Name;
    QMap<QString, int> Items;   // chooser -> item
    QString Side;               // the side radio ticked
    int Skill = -1;
};

// A random or default entry and the bots it is compared with: each differs from the bot with
// every such entry chosen only in this control, where it has one fixed entry.
struct TEntry {
    QString What;          // "CS_botmodel <Random Model>", "Auto side", "Default skill"
    QString Placeholder;   // the field it fills where known ("<model>", "<team>", "<skill>")
    QString Expected;      // the reader's own value for it (bots.md), where known
    QVector<TChoice> Fixed;
};

bool IsRandomItem(const QString& text)
{
    return text.contains(QLatin1String("random"), Qt::CaseInsensitive);
}

class RandomChoices : public ::testing::TestWithParam<QString> {
protected:
    // The program folder with the Mods files, where the bot programs offered are read from.
    RandomChoices() : Env(GetParam(), FolderOf(*ModTable::Find(GetParam())), QString()) {}

    // Looked up each time: the environment's copy of the rows makes the table detach.
    TModRow& Row() const { return *ModTable::Find(GetParam()); }

    // The mod's tree with the bot program installed and chosen.
    std::unique_ptr<TModTestEnv> Tree(const QString& bot)
    {
        auto env = std::make_unique<TModTestEnv>(GetParam(), FolderOf(Row()), QString());
        Prepare(*env, Row());
        UInit::SelectedBot = bot;
        Install(*env, Row(), bot);
        return env;
    }

    std::unique_ptr<TModWindow> Open() { return OpenWindow(Row()); }

    // A bot made with the plain create button.
    static bool Create(TModWindow& w)
    {
        const int before = w.ListBot->count();
        w.SBCreeBot->click();
        return w.ListBot->count() == before + 1;
    }

    // The bot shown given the choice's name, entries and skill, as the user gives them.
    static void Choose(TModWindow& w, const TChoice& c)
    {
        w.botname->setText(c.Name);
        emit w.botname->textEdited(c.Name);
        if (auto* r = w.findChild<QRadioButton*>(c.Side); r && !c.Side.isEmpty())
            r->click();
        for (auto it = c.Items.cbegin(); it != c.Items.cend(); ++it)
            if (auto* chooser = w.findChild<QComboBox*>(it.key())) {
                chooser->setCurrentIndex(it.value());
                emit chooser->activated(it.value());
            }
        if (c.Skill >= 0)
            w.Botskill->setValue(c.Skill);
    }

    // The window's random and default entries where the user sees them (with a bot shown), the
    // bot with all of them chosen and, for each, the bots at its fixed entries.
    static QVector<TEntry> Entries(TModWindow& w, const TReaderModel& reader, TChoice& random)
    {
        QVector<TEntry> entries;
        auto fixedBot = [&random](TEntry& entry, const std::function<void(TChoice&)>& change) {
            TChoice c = random;
            change(c);
            entry.Fixed << c;
        };
        for (QComboBox* c : w.findChildren<QComboBox*>()) {
            if (!OnItsPage(c, &w) || !w.TS_Bots || !w.TS_Bots->isAncestorOf(c))
                continue;
            for (int i = 0; i < c->count(); ++i)
                if (IsRandomItem(c->itemText(i))) {
                    random.Items[c->objectName()] = i;
                    break;
                }
        }
        for (const QRadioButton* r : std::as_const(w.SideRadios))
            if (OnItsPage(r, &w) && !r->text().compare(QLatin1String("Auto"), Qt::CaseInsensitive))
                random.Side = r->objectName();
        const bool defaultSkill = w.Botskill && OnItsPage(w.Botskill, &w) && w.Botskill->minimum() == 0 &&
                                  w.Label16 && OnItsPage(w.Label16, &w) && w.Label16->text() == QLatin1String("Default");
        if (defaultSkill)
            random.Skill = 0;

        for (auto it = random.Items.cbegin(); it != random.Items.cend(); ++it) {
            const auto* c = w.findChild<QComboBox*>(it.key());
            const bool model = c == w.botmodel;
            TEntry e{it.key() + QLatin1Char(' ') + c->itemText(it.value()),
                     model ? QStringLiteral("<model>") : QString(), model ? reader.RandomClass : QString(), {}};
            for (int i = 0; i < c->count(); ++i)
                if (i != it.value())
                    fixedBot(e, [&it, i](TChoice& f) { f.Items[it.key()] = i; });
            entries << e;
        }
        if (!random.Side.isEmpty()) {
            TEntry e{QStringLiteral("Auto side"), QStringLiteral("<team>"), reader.AutoTeam, {}};
            for (const QRadioButton* r : std::as_const(w.SideRadios))
                if (r->objectName() != random.Side && OnItsPage(r, &w))
                    fixedBot(e, [r](TChoice& f) { f.Side = r->objectName(); });
            entries << e;
        }
        if (defaultSkill) {
            TEntry e{QStringLiteral("Default skill"), QStringLiteral("<skill>"), reader.DefaultSkill, {}};
            // The low end, the high end and the steps between up to 5.
            const int most = w.Botskill->maximum();
            for (int s = 1; s <= most; s = s < 5 ? s + 1 : (s == most ? most + 1 : most))
                fixedBot(e, [s](TChoice& f) { f.Skill = s; });
            entries << e;
        }
        return entries;
    }

    // The bots made in a new window, saved, every one spawned, and launched: each bot's line by its
    // name, as its reader splits it, with the name's field left empty.
    QMap<QString, QStringList> Written(const QString& bot, const QString& templ, const QVector<TChoice>& bots)
    {
        const auto env = Tree(bot);
        QMap<QString, QStringList> written;
        {
            auto w = Open();
            EXPECT_TRUE(w);
            if (!w)
                return written;
            for (const TChoice& c : bots) {
                EXPECT_TRUE(Create(*w)) << c.Name.toStdString() << ": "
                                        << env->Dialogs.Texts().join(QLatin1Char('|')).toStdString();
                Choose(*w, c);
            }
            EXPECT_TRUE(w->Logic().SaveConf()) << env->Dialogs.Texts().join(QLatin1Char('|')).toStdString();
            TIniFile(w->Logic().BotsIniPath()).WriteString(QStringLiteral("Default"), QStringLiteral("spawnbot"),
                                                           QString::number(bots.size()));
        }
        TIniFile::FlushCache();
        QString error;
        EXPECT_TRUE(Row().Hooks.LaunchWriters(error)) << error.toStdString();

        const TTemplateFields fields(templ);
        const qsizetype nameAt = fields.FieldOf(QStringLiteral("<name>"));
        const QString file = BotFile(Row(), bot);
        for (QString line : QString::fromUtf8(TModTestEnv::Read(file)).split(QLatin1Char('\n'))) {
            line.remove(QLatin1Char('\r'));
            QStringList got = ReaderFields(line);
            if (line.startsWith(QLatin1Char('#')) || !fields.IsItsLine(got) || got.size() != fields.Fields.size())
                continue;
            const QString name = fields.ValueOf(got, nameAt, QStringLiteral("<name>"));
            got[nameAt].clear();
            written.insert(name, got);
        }
        EXPECT_EQ(written.size(), bots.size()) << "bot lines read back from " << file.toStdString() << ":\n"
                                               << TModTestEnv::Read(file).toStdString();
        return written;
    }

    TModTestEnv Env;
};

TEST_P(RandomChoices, ARandomOrDefaultEntryIsWrittenAsTheReadersOwnValue)
{
    for (const QString& bot : OfferedBots(Row())) {
        if (bot.isEmpty())
            continue;   // no bot program: the mod's own file is its store
        SCOPED_TRACE((GetParam() + QStringLiteral(" / ") + bot).toStdString());
        const TIniFile mods(UInit::ModsIniPath(Row().ListKey));
        if (!mods.ReadString(bot, QStringLiteral("BotEditor"), QString()).isEmpty())
            continue;   // its own editor writes its file
        const QString templ = mods.ReadString(bot, QStringLiteral("addbot"), QString());
        if (!templ.contains(QLatin1String("<name>")) || templ.contains(QLatin1String("<CR>")))
            continue;   // the program names its bots itself

        const TReaderModel reader = ReaderOf(bot);
        TChoice random{QStringLiteral("Rnd")};
        QVector<TEntry> entries;
        {
            const auto env = Tree(bot);
            auto w = Open();
            ASSERT_TRUE(w);
            if (!w->ListBot || !w->SBCreeBot)
                continue;
            // The bot properties show once there is a bot.
            ASSERT_TRUE(Create(*w)) << env->Dialogs.Texts().join(QLatin1Char('|')).toStdString();
            entries = Entries(*w, reader, random);
        }

        // As few launches as the server's room for bots allows.
        const TTemplateFields fields(templ);
        QVector<QVector<TEntry*>> launches;
        qsizetype room = 0;
        for (TEntry& e : entries) {
            if (launches.isEmpty() || room < e.Fixed.size()) {
                launches.append(QVector<TEntry*>());
                room = TModLogic::MostBots() - 1;
            }
            for (TChoice& f : e.Fixed)
                f.Name = QStringLiteral("Fix") + QString::number(TModLogic::MostBots() - room--);
            launches.last() << &e;
        }
        for (const QVector<TEntry*>& launch : std::as_const(launches)) {
            QVector<TChoice> bots{random};
            for (const TEntry* e : launch)
                bots += e->Fixed;
            const QMap<QString, QStringList> written = Written(bot, templ, bots);
            const QStringList mine = written.value(random.Name);
            for (const TEntry* e : launch) {
                // A control whose fixed entries all write one line does not reach this program's line.
                QSet<QStringList> fixedLines;
                for (const TChoice& f : e->Fixed)
                    fixedLines.insert(written.value(f.Name));
                if (fixedLines.size() < 2)
                    continue;
                for (const TChoice& f : e->Fixed)
                    EXPECT_NE(mine, written.value(f.Name)) << e->What.toStdString() << " written as a fixed entry: "
                                                           << mine.join(QLatin1Char(' ')).toStdString();
                const qsizetype at = e->Placeholder.isEmpty() ? -1 : fields.FieldOf(e->Placeholder);
                if (at >= 0 && !e->Expected.isEmpty()) {
                    EXPECT_EQ(fields.ValueOf(mine, at, e->Placeholder), e->Expected)
                        << e->What.toStdString() << ": " << mine.join(QLatin1Char(' ')).toStdString();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, RandomChoices, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
