// Every game.cfg row of every mod names a control its window has, of the kind the row reads and
// writes, over every mod by its registration and each bot program its Mods file offers: a row
// whose control is missing (a misspelt name) would otherwise read nothing and write the default
// in silence.
#include "mods/common/EveryModTree.h"

#include "mods/common/ModCvars.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace EveryMod;

// True for the controls that carry a number: a TNumberEdit, line edit, spin box or slider. Both a
// Number read and a Number write accept these.
bool IsField(const QWidget* c)
{
    return qobject_cast<const TNumberEdit*>(c) || qobject_cast<const QLineEdit*>(c) ||
           qobject_cast<const QSpinBox*>(c) || qobject_cast<const QSlider*>(c);
}

// The two kinds of control that a Bool read or a Bool01 write accepts.
bool IsTick(const QWidget* c)
{
    return qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c);
}

// What is wrong with one control of a row ("" when nothing): missing, or not of the kind the
// row's reading and writing take.
QString Fault(const TModWindow& w, const TCvarRow& row, const QString& name, bool second)
{
    // A name the window lacks gives null, and that is reported before any kind check.
    const QWidget* c = w.ControlWidget(name);
    if (!c)
        return QStringLiteral("no control ") + name + QStringLiteral(" in the window");
    // The class name goes into the message, e.g. "control X is a QSlider, not a chooser".
    const char* kind = c->metaObject()->className();
    QString wanted;
    // The read kind is checked first; None and Own ask nothing of the control, so the row's own
    // code is not judged here.
    switch (row.Read) {
    case TCvarRead::Number:
        if (!IsField(c))
            wanted = QStringLiteral("a number field");
        break;
    case TCvarRead::Bool:
        if (!IsTick(c))
            wanted = QStringLiteral("a check box or radio");
        break;
    case TCvarRead::Index:
        if (!qobject_cast<const QComboBox*>(c))
            wanted = QStringLiteral("a chooser");
        break;
    case TCvarRead::Radio:
        if (!qobject_cast<const QRadioButton*>(c))
            wanted = QStringLiteral("a radio");
        break;
    case TCvarRead::None:
    case TCvarRead::Own:
        break;
    }
    // The write kind is judged only when the read passed and only for the first control, so each
    // control gets at most one fault; a second control is held to its read kind alone.
    if (wanted.isEmpty() && !second) {
        switch (row.Written) {
        case TCvarWrite::Number:
            if (!IsField(c) && !qobject_cast<const QComboBox*>(c))
                wanted = QStringLiteral("a number field or chooser to write");
            break;
        case TCvarWrite::Bool01:
            if (!IsTick(c))
                wanted = QStringLiteral("a check box or radio to write");
            break;
        // A null value from ControlValue means the control gives nothing that a Raw write could
        // store.
        case TCvarWrite::Raw:
            if (ModCvars::ControlValue(c).isNull())
                wanted = QStringLiteral("a control with a value to write");
            break;
        case TCvarWrite::Fixed:
        case TCvarWrite::Own:
            break;
        }
    }
    if (wanted.isEmpty())
        return QString();
    return QStringLiteral("control ") + name + QStringLiteral(" is a ") + QLatin1String(kind) +
           QStringLiteral(", not ") + wanted;
}

class CvarRowsEveryMod : public ::testing::TestWithParam<QString> {
protected:
    // The registry row of the mod this instance runs for.
    TModRow& Row() const { return *ModTable::Find(GetParam()); }
};

TEST_P(CvarRowsEveryMod, EveryRowNamesAControlOfItsKind)
{
    // The offered bots are listed in an environment that is gone before the loop starts, so each
    // bot below gets a fresh one.
    QStringList bots;
    {
        // The Mods file read where the program folder lies.
        TModTestEnv probe(GetParam(), FolderOf(Row()), QString());
        bots = OfferedBots(Row());
    }
    for (const QString& bot : std::as_const(bots)) {
        // A fresh environment for each bot keeps one bot's install from reaching the next.
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        Prepare(env, Row());
        // Set before Install and OpenWindow, so the install and window are those of this bot.
        UInit::SelectedBot = bot;
        Install(env, Row(), bot);
        const auto w = OpenWindow(Row());
        ASSERT_TRUE(w);
        const TCvarTable rows = w->Logic().Cvars();
        QStringList faults;
        for (const TCvarRow& row : rows) {
            // A row is bound when its reading or writing goes through a control; Fixed, Own and
            // None rows may name none.
            const bool bound = row.Read == TCvarRead::Number || row.Read == TCvarRead::Bool ||
                               row.Read == TCvarRead::Index || row.Read == TCvarRead::Radio ||
                               row.Written == TCvarWrite::Number || row.Written == TCvarWrite::Bool01 ||
                               row.Written == TCvarWrite::Raw;
            // Without a name there is nothing to look up, so the other checks are skipped.
            if (bound && row.Control.isEmpty()) {
                faults << row.Cvar + QStringLiteral(": names no control");
                continue;
            }
            if (!row.Control.isEmpty())
                if (const QString f = Fault(*w, row, row.Control, false); !f.isEmpty())
                    faults << row.Cvar + QStringLiteral(": ") + f;
            // A Radio read needs its second radio as well as the first.
            if (row.Read == TCvarRead::Radio && row.Control2.isEmpty())
                faults << row.Cvar + QStringLiteral(": a radio pair without its second radio");
            if (!row.Control2.isEmpty())
                if (const QString f = Fault(*w, row, row.Control2, true); !f.isEmpty())
                    faults << row.Cvar + QStringLiteral(": ") + f;
        }
        // Comparing with an empty list prints every fault of this bot at once, not only the first.
        EXPECT_EQ(faults, QStringList()) << "mod " << GetParam().toStdString() << ", bot program \""
                                         << bot.toStdString() << "\"";
    }
}

// One instance per registered mod, named by ModName.
INSTANTIATE_TEST_SUITE_P(EveryMod, CvarRowsEveryMod, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
