/*
 * Builds and drives a mod window's team controls: either DeathMatch/Teamplay radio buttons or a
 * game-type combo, a number-of-teams field, one team chooser per team and a preview button.
 * ApplyGameType enables controls from IsTeamplay; in teamplay teams 1 and 2 are always on and
 * EnableTeams turns teams 3 and up on or off by the number field. Team lists arrive as "a;b;c"
 * text through ApplyTeamList and leave through TeamList. The ModCvars rows tie the team-list,
 * teamplay and ctf cvars to the panel, found on a view through TTeamPanel::Of. Build calls create
 * the widgets; until then the pointers stay null and the methods check for that.
 */
#include "mods/common/TeamPanel.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/ControlBuilders.h"
#include "mods/common/ModLogic.h"
#include "ui/NumberEdit.h"
#include "ui/UPreview.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

// At least two teams, so the pair a teamplay needs always exists; the owner widget parents the
// panel for its lifetime.
TTeamPanel::TTeamPanel(TControlBuilders& controls, const QString& stem, int count)
    : QObject(&controls.Owner()), m_controls(controls), m_view(controls.View()), m_stem(stem),
      m_count(qMax(2, count))
{
    // Registers the panel where the view's Teams() lookup can find it.
    controls.TeamPanel = this;
}

TTeamPanel* TTeamPanel::Of(const TModView& view)
{
    // Null when the view's teams object is no TTeamPanel.
    return dynamic_cast<TTeamPanel*>(view.Teams());
}

void TTeamPanel::BuildGameType(QWidget* parent, int x, int y)
{
    DeathMatch = new QRadioButton(QStringLiteral("DeathMatch"), parent);
    DeathMatch->setObjectName(m_controls.Prefixed(QStringLiteral("deathmatch")));
    DeathMatch->setToolTip(QStringLiteral("Allows you to play a deathmatch"));
    DeathMatch->setGeometry(x, y, 110, 20);
    // Radio buttons sharing a parent exclude each other, so checking DeathMatch means one type is
    // always selected.
    DeathMatch->setChecked(true);
    Teamplay = new QRadioButton(QStringLiteral("Teamplay"), parent);
    Teamplay->setObjectName(m_controls.Prefixed(QStringLiteral("teamplay")));
    Teamplay->setToolTip(QStringLiteral("Allows you to play a teams match"));
    Teamplay->setGeometry(x, y + 24, 110, 20);
    m_controls.DeclareTemplateControl(DeathMatch);
    m_controls.DeclareTemplateControl(Teamplay);
    BuildNumTeam(parent, x + 120, y, m_count);

    // clicked fires only on the user's click, not on setChecked, so only user choices reach
    // SetGameType and mark the mod modified.
    connect(DeathMatch, &QRadioButton::clicked, this, &TTeamPanel::SetGameType);
    connect(Teamplay, &QRadioButton::clicked, this, &TTeamPanel::SetGameType);
}

void TTeamPanel::BuildGameTypeChooser(QWidget* parent, int x, int y, const QStringList& items,
                                      int numTeamMaximum)
{
    GameType = new QComboBox(parent);
    GameType->setObjectName(m_controls.Prefixed(QStringLiteral("Teamplay")));
    GameType->addItems(items);
    GameType->setCurrentIndex(0);
    GameType->setGeometry(x, y + 22, 130, 22);
    m_controls.DeclareTemplateControl(GameType);
    // A maximum of 0 or less falls back to the panel's team count.
    BuildNumTeam(parent, x + 150, y, numTeamMaximum > 0 ? numTeamMaximum : m_count);
    // activated fires only on a user choice, not on setCurrentIndex.
    connect(GameType, &QComboBox::activated, this, &TTeamPanel::SetGameType);
}

void TTeamPanel::BuildNumTeam(QWidget* parent, int x, int y, int maximum)
{
    LabelNumTeam = m_controls.AddLabel(parent, m_controls.Prefixed(QStringLiteral("label_numteam")),
                                     QStringLiteral("Number of teams"), x, y + 2, 110);
    NumTeam = new TNumberEdit(2, qMax(2, maximum), 2, parent);
    NumTeam->setObjectName(m_controls.Prefixed(QStringLiteral("numteam")));
    NumTeam->setToolTip(QStringLiteral("Maximum number of teams in your game"));
    // The count changes only by arrow steps; field and label start disabled until teamplay is
    // chosen.
    NumTeam->SetTypingDisabled(true);
    NumTeam->SetValue(2);
    NumTeam->setGeometry(x, y + 22, 50, 22);
    // The filter tracks focus on this field to set ClearDisabledTeams.
    NumTeam->installEventFilter(this);
    LabelNumTeam->setEnabled(false);
    NumTeam->setEnabled(false);
    m_controls.DeclareTemplateControl(LabelNumTeam);
    m_controls.DeclareTemplateControl(NumTeam);
    connect(NumTeam, &TNumberEdit::Edited, this, &TTeamPanel::NumTeamChange);
}

void TTeamPanel::BuildTeams(QWidget* parent, int x, int y, int rowHeight)
{
    const int top = y;
    for (int k = 1; k <= m_count; ++k) {
        // The first chooser is the user's own team.
        const QString caption = k == 1 ? QStringLiteral("Your Team") : QStringLiteral("Team %1").arg(k);
        QLabel* label = m_controls.AddLabel(parent, m_controls.Prefixed(QStringLiteral("label_team%1").arg(k)),
                                          caption, x, y + 3, 70);
        // A user's choice marks the mod modified (AddCombo) and shows the team in the preview.
        QComboBox* team = m_controls.AddCombo(parent, m_stem + QString::number(k), {}, x + 74, y, 130,
                                            QStringLiteral("Select a team name"));
        // The filter shows a chooser's team in the preview as soon as it gets focus.
        team->installEventFilter(this);
        connect(team, &QComboBox::activated, this, [this, team] { TeamChooserClick(team); });
        label->setEnabled(false);
        team->setEnabled(false);
        m_controls.DeclareTemplateControl(label);
        m_controls.DeclareTemplateControl(team);
        Labels << label;
        Teams << team;
        y += rowHeight;
    }
    // The preview button sits to the right of the first team row.
    OpenPreview = m_controls.AddButton(parent, QStringLiteral("Open_Preview"), QStringLiteral("\u25A3"),
                                     x + 210, top, 28, 26);
    OpenPreview->setToolTip(QStringLiteral("Open team model preview"));
    m_controls.DeclareTemplateControl(OpenPreview);
    connect(OpenPreview, &QPushButton::clicked, this, &TTeamPanel::OpenPreviewClick);
}

bool TTeamPanel::IsTeamplay() const
{
    // In radio mode the button decides; otherwise the combo index: with no TeamGameTypes every
    // index above 0 is a team type, with a list only the listed ones. Without a combo the index is
    // -1, which matches neither.
    if (Teamplay && Teamplay->isChecked())
        return true;
    const int type = GameTypeIndex();
    return TeamGameTypes.isEmpty() ? type > 0 : TeamGameTypes.contains(type);
}

int TTeamPanel::GameTypeIndex() const
{
    return GameType ? GameType->currentIndex() : -1;
}

void TTeamPanel::SetGameTypeIndex(int index)
{
    // An index the combo does not have is ignored.
    if (!GameType || index < 0 || index >= GameType->count())
        return;
    {
        // Blocked so no change signal goes out, and ApplyGameType runs without Modif_Param, so a
        // type set by the program does not mark the mod modified.
        const QSignalBlocker block(GameType);
        GameType->setCurrentIndex(index);
    }
    ApplyGameType();
}

void TTeamPanel::SetGameType()
{
    ApplyGameType();
    // The user's path: applies the type and marks the mod modified.
    m_view.Modif_Param();
}

void TTeamPanel::SetTeamEnabled(int k, bool on)
{
    if (k < 1 || k > Teams.size())
        return;
    QComboBox* team = Teams[k - 1];
    // Selections are cleared only while the user has focus in the number field; program changes
    // keep them.
    if (!on && ClearDisabledTeams) {
        const QSignalBlocker block(team);
        team->setCurrentIndex(-1);
    }
    team->setEnabled(on);
    Labels[k - 1]->setEnabled(on);
}

void TTeamPanel::ApplyGameType()
{
    // Leaving teamplay disables every chooser but keeps their selections.
    if (!IsTeamplay()) {
        for (QWidget* w : std::initializer_list<QWidget*>{LabelNumTeam, NumTeam})
            if (w)
                w->setEnabled(false);
        for (int k = 1; k <= Teams.size(); ++k) {
            Teams[k - 1]->setEnabled(false);
            Labels[k - 1]->setEnabled(false);
        }
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{LabelNumTeam, NumTeam})
        if (w)
            w->setEnabled(true);
    // Teams 1 and 2 are enabled without clearing anything.
    SetTeamEnabled(1, true);
    SetTeamEnabled(2, true);
    EnableTeams();
}

void TTeamPanel::EnableTeams()
{
    // With a number of 3 and five choosers, teams 3 is on and 4 and 5 are off.
    const int n = NumTeam ? NumTeam->ClampedValue(2) : 2;
    // Every team above the number goes, not only the next one: the number may come from a
    // file or a team list rather than one arrow step.
    for (int k = 3; k <= Teams.size(); ++k)
        SetTeamEnabled(k, k <= n);
}

void TTeamPanel::NumTeamChange()
{
    // Ignored while loading and outside teamplay, so a loaded value neither re-enables teams nor
    // marks the mod modified.
    if (UInit::LoadingDone != 1 || !IsTeamplay())
        return;
    EnableTeams();
    m_view.Modif_Param();
}

void TTeamPanel::OpenPreviewClick()
{
    // Opens the preview when closed, then shows the first team.
    if (!UInit::PreviewOpen)
        UPreview::OpenPreview(&m_controls.Owner());
    if (!Teams.isEmpty())
        ShowTeamPreview(Teams.first());
}

void TTeamPanel::TeamChooserClick(QComboBox* chooser)
{
    ShowTeamPreview(chooser);
}

void TTeamPanel::ShowTeamPreview(QComboBox* chooser)
{
    // Nothing to show without a selection, an open preview or a preview window.
    if (!chooser || chooser->currentIndex() < 0 || !UInit::PreviewOpen || !Preview)
        return;
    // A chooser not in Teams gives indexOf -1, so n is 0 and nothing is shown.
    const int n = static_cast<int>(Teams.indexOf(chooser)) + 1;
    if (n < 1)
        return;
    const QString model = chooser->currentText();
    // E.g. "Team 2 - blue" for the second chooser.
    Preview->setWindowTitle(QStringLiteral("Team ") + QString::number(n) + QStringLiteral(" - ") + model);
    Preview->ShowPicture(UQOR::GetModelPicturePath(model));
}

void TTeamPanel::FillTeams(const QStringList& models)
{
    // Every chooser gets the same model list, which FindTeamIndex relies on.
    for (QComboBox* team : Teams)
        UInit::ReplaceChooserItems(team, models);
}

int TTeamPanel::FindTeamIndex(const QString& name) const
{
    if (Teams.isEmpty())
        return -1;
    // Every team chooser lists the same models.
    const QComboBox* models = Teams.first();
    // Spaces and case are ignored: " Red " matches an item "red".
    const QString wanted = name.trimmed().toLower();
    for (int i = 0; i < models->count(); ++i)
        if (models->itemText(i).trimmed().toLower() == wanted)
            return i;
    return -1;
}

void TTeamPanel::ApplyTeamList(const QString& list)
{
    // A name no item matches leaves its chooser without a selection (index -1).
    const QStringList parts = list.split(QLatin1Char(';'));
    const int k = static_cast<int>(parts.size());
    for (int i = 0; i < k && i < Teams.size(); ++i) {
        const QSignalBlocker block(Teams[i]);
        Teams[i]->setCurrentIndex(FindTeamIndex(parts[i]));
    }
    // Names beyond the choosers are counted; the field shows the most it can hold.
    if (NumTeam) {
        const QSignalBlocker block(NumTeam);
        // "a;b;c;d;e;f" counts 6 and a field with maximum 4 shows 4; a single name is raised to
        // the field's minimum.
        NumTeam->SetValue(qBound(NumTeam->Minimum(), k, NumTeam->Maximum()));
    }
    // Outside teamplay the choosers stay disabled; EnableTeams would turn teams on.
    if (IsTeamplay())
        EnableTeams();
}

QString TTeamPanel::TeamList() const
{
    if (Teams.isEmpty())
        return QString();
    // The first team is always written, even when empty; later empty choosers are skipped. Teams
    // "", "" and "blue" give ";blue".
    QString list = Teams.first()->currentText();
    for (int k = 1; k < Teams.size(); ++k) {
        const QString name = Teams[k]->currentText();
        if (!name.isEmpty())
            list += QLatin1Char(';') + name;
    }
    return list;
}

bool TTeamPanel::HasTwoTeams() const
{
    if (!IsTeamplay())
        return true;
    // Teamplay needs the first two choosers selected; outside teamplay there is nothing to check.
    return Teams.size() >= 2 && Teams[0]->currentIndex() >= 0 && Teams[1]->currentIndex() >= 0;
}

QString TTeamPanel::TwoTeamsMessage()
{
    return QStringLiteral("You must select at least two teams for a teamplay.");
}

bool TTeamPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == NumTeam) {
        // Lowering the number by hand empties the teams it removes; the same change made by
        // the program (a loaded team list) keeps them.
        if (e->type() == QEvent::FocusIn)
            ClearDisabledTeams = true;
        else if (e->type() == QEvent::FocusOut)
            ClearDisabledTeams = false;
    } else if (e->type() == QEvent::FocusIn) {
        // Focus on one of the panel's choosers shows its model.
        if (auto* team = qobject_cast<QComboBox*>(watched); team && Teams.contains(team))
            TeamChooserClick(team);
    }
    // The event is never consumed.
    return QObject::eventFilter(watched, e);
}

namespace ModCvars {

TCvarRow TeamListRow(const QString& cvar)
{
    TCvarRow row;
    row.Cvar = cvar;
    row.Read = TCvarRead::Own;
    row.Written = TCvarWrite::Own;
    row.ReadRule = [](TModView& w, const QString& value) {
        // Kept in PendingTeamList instead of applied at once.
        if (TTeamPanel* p = TTeamPanel::Of(w))
            p->PendingTeamList = value;
    };
    row.WriteRule = [](const TModView& w) {
        const TTeamPanel* p = TTeamPanel::Of(w);
        // Without a panel the cvar is written empty.
        return p ? p->TeamList() : QString();
    };
    return row;
}

TCvarRow TeamplayRow(const QString& cvar)
{
    TCvarRow row;
    row.Cvar = cvar;
    row.Read = TCvarRead::Own;
    row.Written = TCvarWrite::Own;
    row.ReadRule = [](TModView& w, const QString& value) {
        TTeamPanel* p = TTeamPanel::Of(w);
        // In combo mode "1" only lifts deathmatch (index 0) to index 1; a "0" or a type already
        // above 0 is left alone.
        if (p && p->GameType) {
            // A later mp_ctf "1" is not undone by an mp_teamplay line after it.
            if (UInit::TextToBool(value) && p->GameTypeIndex() == 0)
                p->SetGameTypeIndex(1);
            return;
        }
        if (!p || !p->Teamplay || !p->DeathMatch)
            return;
        // One of the two is always selected, so the window never shows no game type at all.
        const bool teamplay = UInit::TextToBool(value);
        // No change, so nothing is marked modified.
        if (teamplay == p->IsTeamplay())
            return;
        QRadioButton* on = teamplay ? p->Teamplay : p->DeathMatch;
        {
            const QSignalBlocker block(on);
            on->setChecked(true);
        }
        // Goes through SetGameType, so a changed type from a file marks the mod modified.
        p->SetGameType();
    };
    row.WriteRule = [](const TModView& w) {
        const TTeamPanel* p = TTeamPanel::Of(w);
        return p && p->IsTeamplay() ? QStringLiteral("1") : QStringLiteral("0");
    };
    return row;
}

TCvarRow CtfRow(const QString& cvar)
{
    TCvarRow row;
    row.Cvar = cvar;
    row.Read = TCvarRead::Own;
    row.Written = TCvarWrite::Own;
    row.ReadRule = [](TModView& w, const QString& value) {
        TTeamPanel* p = TTeamPanel::Of(w);
        // Only "1" acts: index 2 is chosen, and a combo with fewer than three items ignores it;
        // "0" leaves the type as it is.
        if (p && UInit::TextToBool(value))
            p->SetGameTypeIndex(2);
    };
    row.WriteRule = [](const TModView& w) {
        const TTeamPanel* p = TTeamPanel::Of(w);
        return p && p->IsCtf() ? QStringLiteral("1") : QStringLiteral("0");
    };
    return row;
}

} // namespace ModCvars
