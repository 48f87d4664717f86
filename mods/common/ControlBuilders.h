#pragma once
// The control builders of the mod windows and of the panels they share (the team panel ...):
// each control gets its name, place and hint, and a change by the user (only the user: Qt's
// change signals fire for programmatic changes too, so these connect the user-only signals)
// marks the mod modified through the view. A control the template or a shared panel creates
// takes the name and caption the mod declares for it (TModTraits::TemplateControls).
//
// TModWindow is one (a mod window calls AddNumber, AddCheck ... as its own); a panel is handed
// the window as its builders and needs nothing else of it.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;
class TModView;
class TNumberEdit;
class TTeamPanel;
struct TModTraits;

class TControlBuilders {
public:
    // owner: the window the controls are built for (it owns their connections); view: the one a
    // user change marks modified; traits: the mod's prefix and template controls.
    TControlBuilders(QWidget& owner, TModView& view, const TModTraits& traits);
    TControlBuilders(const TControlBuilders&) = delete;
    TControlBuilders& operator=(const TControlBuilders&) = delete;

    // "<Prefix>_<name>".
    QString Prefixed(const QString& name) const;
    // The window the controls are built for, and the view they report to.
    QWidget& Owner() const { return m_owner; }
    TModView& View() const { return m_view; }

    QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w = -1, int h = -1);
    TNumberEdit* AddNumber(QWidget* parent, const QString& name, int minimum, int maximum,
                           int maxDigits, int x, int y, int w, const QString& hint = QString());
    QCheckBox* AddCheck(QWidget* parent, const QString& name, const QString& caption, int x,
                        int y, int w, const QString& hint = QString());
    QComboBox* AddCombo(QWidget* parent, const QString& name, const QStringList& items, int x,
                        int y, int w, const QString& hint = QString());
    QRadioButton* AddRadio(QWidget* parent, const QString& name, const QString& caption, int x,
                           int y, int w, const QString& hint = QString());
    // A horizontal slider with a mark per step; moved by the user it marks the mod modified
    // (the loaders set it with its signals blocked).
    QSlider* AddSlider(QWidget* parent, const QString& name, int minimum, int maximum, int x, int y,
                       int w, int tickInterval = 1, const QString& hint = QString());
    QGroupBox* AddGroup(QWidget* parent, const QString& name, const QString& caption, int x,
                        int y, int w, int h);
    QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, int x,
                           int y, int w, int h);
    // Puts control into the blank run of a caption such as "Bind      for in-game bot menu",
    // right after the text `after` (the key choosers sit inside their captions).
    static void PlaceInCaptionGap(QLabel* label, QWidget* control, const QString& after,
                                  int height = 22);
    // A key chooser in its caption ("Bind      to spawn the bots"): the caption's head stays in
    // `label`, the chooser follows it as wide as the longest key name needs, and the caption's
    // tail follows the chooser on the same line when the parent has room, else on the line below,
    // under the chooser (a child of `label`, so it shows and hides with it). Returns the height
    // the whole caption takes from the label's top.
    static int PlaceKeyChooser(QLabel* label, QComboBox* chooser, const QString& head);

    // A control the template or a shared panel has just created takes the name and caption the
    // mod declares for it (TModTraits::TemplateControls); each control and each row count once.
    void DeclareTemplateControl(QWidget* control);
    // DeclareTemplateControl for root and every control below it.
    void DeclareTemplateControls(QWidget* root);
    // The rows of TModTraits::TemplateControls that went wrong, one text each: a name no control
    // of the window carried (misspelt, or on a page the mod leaves out), a caption the control
    // cannot show. Empty for a sound table; complete once the window is built.
    QStringList UnmatchedTemplateControls() const { return m_unmatched; }

    // The variant with teams (mods/common/TeamPanel.h), when the mod has it: the panel sets it
    // as it is created.
    TTeamPanel* TeamPanel = nullptr;

protected:
    ~TControlBuilders() = default;

    QVector<bool> m_templateRowTaken;
    QSet<const QWidget*> m_declared;
    QStringList m_unmatched;

private:
    // A user change: the mod is modified.
    void Changed();

    QWidget& m_owner;
    TModView& m_view;
    const TModTraits& m_traits;
};
