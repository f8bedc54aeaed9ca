/*
 * Builds a modal dialog of seven tabs and moves values between its controls and a settings record.
 * The constructor makes the pages once; each showSettings call then loads the controls, runs the
 * dialog and, only after OK, copies them back and hands the record to the store. The sliders of
 * the 3D tab stay outside this cycle: they are neither loaded nor copied with the record, and
 * their moves are passed on by signal at once. The lamps of the two dice rules are coupled by
 * their change signals, except while stored values are being loaded.
 */
#include "game/ui/dialogs/SettingsDialog.h"

#include "game/store/SettingsSteps.h"
#include "game/ui/dialogs/LampCaption.h"
#include "game/ui/dialogs/ViewSliderTab.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LampSwitch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 10;
constexpr int kButtonTop = 276;
constexpr QSize kButtonSize{100, 24};

// The blinking modes in the order the radio group lists them.
constexpr std::array<int, 4> kBlinkModeOrder{0, 2, 3, 1};
// Indexed by the mode number and not by the row, so this order differs from that of
// kBlinkModeOrder.
const char* const kBlinkModeCaptions[] = {"Nein", "Bis gezogen wird", "Nur einmal", "Nur zweimal"};

// Giving the page to the constructor installs the layout on it, so the page owns the layout and
// callers must not set another.
QVBoxLayout* pageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 12, 14, 10);
    layout->setSpacing(6);
    return layout;
}

// `box` is the address of the dialog member that is to receive the new check box. This lets one
// page builder fill different members.
struct CheckboxEntry {
    QString caption;
    const char* name;
    widgets::CheckBox** box;
};

// A tab holding nothing but check boxes, one below the other.
QWidget* checkboxPage(std::initializer_list<CheckboxEntry> boxes) {
    // The page starts without a parent; addTab in the constructor hands it to the tab widget,
    // which then owns it.
    auto* page = new QWidget;
    QVBoxLayout* layout = pageLayout(page);
    for (const CheckboxEntry& described : boxes) {
        auto* box = new widgets::CheckBox(described.caption, page);
        box->setObjectName(QLatin1String(described.name));
        box->setFont(arial(9));
        box->setMinimumHeight(20);
        layout->addWidget(box);
        *described.box = box;
    }
    // The stretch takes up the spare height; without it the boxes would spread over the whole
    // page.
    layout->addStretch();
    return page;
}

void addText(QVBoxLayout* layout, QWidget* page, const QString& text) {
    layout->addWidget(new QLabel(text, page));
}

// A lamp with its caption in bold and the explaining lines beneath, indented by `indent`.
widgets::LampSwitch* addRule(QVBoxLayout* layout, QWidget* page, const QString& caption,
                             const QStringList& lines, const char* name, int indent = 0) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(indent, 0, 0, 0);
    row->setSpacing(6);
    widgets::LampSwitch* lamp = makeLamp(page);
    lamp->setObjectName(QLatin1String(name));
    auto* label = new LampCaption(caption, lamp, page);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    row->addWidget(lamp);
    row->addWidget(label, 1);
    layout->addLayout(row);
    auto* text = new QHBoxLayout;
    // The explaining lines start below the caption and not below the lamp: the offset is the
    // indent, the lamp's size and the 6 pixels of row spacing. If the spacing above changes, the 6
    // here must follow.
    text->setContentsMargins(indent + widgets::LampSwitch::kDefaultSize + 6, 0, 0, 0);
    text->addWidget(new QLabel(lines.join(QLatin1Char('\n')), page));
    layout->addLayout(text);
    return lamp;
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : FramedDialog(QStringLiteral("Einstellungen "), QStringLiteral(" Einstellungen..."),
                   kDialogSize, parent)
    , tabs_(new QTabWidget(this)) {
    setHelpTopic(QStringLiteral("optio"));
    const int left = contentLeft();
    // The tabs end 8 pixels above the button row: they start at 10 and are 276 - 10 - 8 = 258
    // high, so they reach down to 268.
    tabs_->setGeometry(left, kMargin, width() - left - kMargin, kButtonTop - kMargin - 8);
    QFont tabFont = arial(8);
    tabFont.setStretch(QFont::Condensed);
    tabs_->tabBar()->setFont(tabFont);
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
    tabs_->addTab(makeSoundTab(), QStringLiteral("Sound"));
    tabs_->addTab(makeAnimationTab(), QStringLiteral("Animation"));
    tabs_->addTab(makeBlinkTab(), QStringLiteral("Figurenblinken"));
    tabs_->addTab(makeColourTab(), QStringLiteral("Farben"));
    tabs_->addTab(makeRulesTab(), QStringLiteral("Regeln"));
    tabs_->addTab(makeDiceTab(), QStringLiteral("Würfeldialog"));
    view_ = new ViewSliderTab;
    tabs_->addTab(view_, QStringLiteral("3D-Ansicht"));
    // The order of the addTab calls fixes the indices. Six pages come before the 3D view, which
    // gives it index 6, the value of kViewTab; a page inserted before it needs a new constant. The
    // tab is chosen only here, so a later run opens on the tab shown last.
    tabs_->setCurrentIndex(kViewTab);
    // One signal is chained straight to the other, so slider moves are passed on even when code
    // sets a position while the dialog is closed.
    connect(view_, &ViewSliderTab::viewSliderChanged, this, &SettingsDialog::viewSliderChanged);

    addButton({QStringLiteral("OK"), kGreen, QRect(QPoint(left, kButtonTop), kButtonSize),
               "okButton", DefaultButton},
              &QDialog::accept);
    addButton({QStringLiteral("Abbruch"), kRed,
               QRect(QPoint(left + kButtonSize.width() + 12, kButtonTop), kButtonSize),
               "cancelButton", CancelButton},
              &QDialog::reject);
    // Placed from the right edge, unlike the other two: at a width of 548 its left side is at 548
    // - 10 - 100 = 438.
    addButton({QStringLiteral("Hilfe"), kYellow,
               QRect(QPoint(width() - kMargin - kButtonSize.width(), kButtonTop), kButtonSize),
               "helpButton"},
              &SettingsDialog::showHelp);
}

QWidget* SettingsDialog::makeSoundTab() {
    // The page builder writes through &sound_, so the member is valid once this returns.
    // setControls and copyControls use such members without a null check and rely on all pages
    // having been built.
    return checkboxPage({{QStringLiteral("Soundeffekte abspielen"), "soundOn", &sound_}});
}

QWidget* SettingsDialog::makeAnimationTab() {
    return checkboxPage({{QStringLiteral("Animation beim Sprung zum nächsten Feld anzeigen"),
                          "animations", &animation_}});
}

QWidget* SettingsDialog::makeBlinkTab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = pageLayout(page);
    addText(layout, page, QStringLiteral("Sollen Figuren, die gezogen werden können, blinken?"));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 4, 0, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // `row` is the place on the screen, `mode` the stored value. Row 3 gives mode 1, so its lamp
    // is kept in blinkModes_[1], is named blinkMode1 and gets the caption "Bis gezogen wird".
    for (int row = 0; row < 4; ++row) {
        const int mode = kBlinkModeOrder[row];
        widgets::LampSwitch* lamp = makeLamp(page, true, 1);
        lamp->setObjectName(QStringLiteral("blinkMode%1").arg(mode));
        blinkModes_[mode] = lamp;
        grid->addWidget(lamp, row, 0);
        grid->addWidget(new LampCaption(QString::fromUtf8(kBlinkModeCaptions[mode]), lamp, page),
                        row, 1);
    }
    // Column 2 holds nothing and takes the spare width, which keeps the captions next to their
    // lamps.
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    auto* interval = new QHBoxLayout;
    interval->setContentsMargins(0, 8, 0, 0);
    interval->addWidget(new QLabel(QStringLiteral("Blinkintervall:"), page));
    blinkInterval_ = new QComboBox(page);
    blinkInterval_->setObjectName(QStringLiteral("blinkInterval"));
    // The ten entries are bare numbers because setControls finds an interval by its text and
    // copyControls turns the text back into a number. The unit therefore stands in a label of its
    // own.
    for (int ms = 100; ms <= 1000; ms += 100)
        blinkInterval_->addItem(QString::number(ms));
    blinkInterval_->setMinimumWidth(70);
    interval->addWidget(blinkInterval_);
    interval->addWidget(new QLabel(QStringLiteral("ms"), page));
    interval->addStretch();
    layout->addLayout(interval);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::makeColourTab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = pageLayout(page);
    addText(layout, page,
            QStringLiteral("Hier stellen Sie die Start- und Endfarbe für den Farbverlauf\n"
                           "des Spielfeldes ein"));
    addText(layout, page, QStringLiteral("Klicken Sie auf ein Feld, um die Farbe zu ändern."));
    auto* fields = new QGridLayout;
    fields->setContentsMargins(20, 10, 0, 0);
    fields->setHorizontalSpacing(30);
    fields->setVerticalSpacing(4);
    // Puts a colour field in row 0 and its caption in row 1 of the same column, and returns the
    // field so that the caller can keep it in a member.
    const auto addField = [&](int column, const QString& caption, const char* name) {
        auto* field = new ColourField(page);
        field->setObjectName(QLatin1String(name));
        field->setFixedSize(90, 60);
        fields->addWidget(field, 0, column, Qt::AlignHCenter);
        auto* label = new QLabel(caption, page);
        label->setAlignment(Qt::AlignHCenter);
        fields->addWidget(label, 1, column);
        return field;
    };
    startColour_ = addField(0, QStringLiteral("Startfarbe"), "boardGradientFrom");
    endColour_ = addField(1, QStringLiteral("Endfarbe"), "boardGradientTo");
    // The preview is given both fields, so they have to be created first.
    auto* gradient = new GradientPreview(startColour_, endColour_, page);
    gradient->setFixedSize(120, 60);
    fields->addWidget(gradient, 0, 2, Qt::AlignHCenter);
    auto* gradientLabel = new QLabel(QStringLiteral("Farbverlauf"), page);
    gradientLabel->setAlignment(Qt::AlignHCenter);
    fields->addWidget(gradientLabel, 1, 2);
    fields->setColumnStretch(3, 1);
    layout->addLayout(fields);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::makeRulesTab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = pageLayout(page);
    // Replaces the spacing of 6 set by pageLayout, so that a caption and its explaining lines
    // stand close together. The gaps between the rules are added one by one below.
    layout->setSpacing(2);
    pusten_ = addRule(layout, page, QStringLiteral("\"Pusten\"-Regel aktivieren:"),
                      {QStringLiteral("Spieler müssen nach Möglichkeit andere Spieler "
                                      "rausschmeissen,"),
                       QStringLiteral("sonst fliegt die eigene Spielfigur raus.")},
                      "pusten");
    layout->addSpacing(6);
    threeRolls_ = addRule(layout, page, QStringLiteral("\"Dreimal würfeln\"-Regel aktivieren:"),
                          {QStringLiteral("Ein Spieler darf dreimal würfeln, wenn sich alle "
                                          "seine Figuren"),
                           QStringLiteral("im Startbereich oder im Zielbereich befinden.")},
                          "threeRolls");
    layout->addSpacing(4);
    // The indent of 24 shows this lamp as a restriction of the rule above it.
    strictRules_ = addRule(
        layout, page, QStringLiteral("Einschränkung: Der Spieler darf nur dann dreimal würfeln,"),
        {QStringLiteral("wenn alle seine Figuren im Zielbereich aufgerückt sind")}, "strictRules",
        24);
    layout->addStretch();
    // The two lamps act on each other, but a change cannot go round in circles: strict going on
    // turns three rolls on, and the handler of that lamp acts only on a switch to off. The
    // opposite direction ends in the same way.
    connect(strictRules_, &widgets::LampSwitch::changed, this,
            &SettingsDialog::strictRulesSwitched);
    connect(threeRolls_, &widgets::LampSwitch::changed, this, &SettingsDialog::threeRollsSwitched);
    return page;
}

QWidget* SettingsDialog::makeDiceTab() {
    return checkboxPage(
        {{QStringLiteral("Würfeldialog immer auf Bildschirmmitte ausrichten"), "centreDiceWindow",
          &centre_},
         {QStringLiteral("Würfeldialog lansam einblenden"), "fadeInDiceWindow", &fade_}});
}

bool SettingsDialog::showSettings(store::GameSettings& settings,
                                  const store::SettingsStore& store) {
    centreOnScreen(*this);
    // The controls are loaded on each run, which discards whatever an earlier run ended by
    // "Abbruch" left in them.
    setControls(settings);
    // Up to this point the record has only been read, so returning here leaves it as the caller
    // passed it. Slider moves on the 3D tab are not taken back.
    if (exec() != QDialog::Accepted)
        return false;
    // The copy has to come before the write, or the store would be handed the values from before
    // the dialog.
    copyControls(settings);
    store::writeSettingsAtOk(store, settings);
    return true;
}

void SettingsDialog::setControls(const store::GameSettings& settings) {
    sound_->setChecked(settings.soundOn);
    animation_->setChecked(settings.animations);
    // Colours are kept in the record in another form than in the fields; copyControls converts
    // them back with toWinColour.
    startColour_->setColour(fromWinColour(settings.boardGradientFrom));
    endColour_->setColour(fromWinColour(settings.boardGradientTo));
    centre_->setChecked(settings.centreDiceWindow);
    fade_->setChecked(settings.fadeInDiceWindow);
    // Stored values are shown as they are, without the coupling of the two dice rules.
    const QSignalBlocker blockThreeRolls(threeRolls_);
    const QSignalBlocker blockStrictRules(strictRules_);
    pusten_->setOn(settings.pusten);
    // Take a record with threeRolls off and strictRules on. Without the blockers, switching the
    // strict lamp on would call strictRulesSwitched, which turns three rolls on, and OK would then
    // save a value the user never chose. The blockers last until the end of this function.
    threeRolls_->setOn(settings.threeRolls);
    strictRules_->setOn(settings.strictRules);
    // A stored mode outside 0 to 3 matches no lamp, so all four are switched off.
    for (int mode = 0; mode < static_cast<int>(blinkModes_.size()); ++mode)
        blinkModes_[mode]->setOn(mode == settings.blinkMode);
    // findText gives -1 for an interval that is not in the list, such as 250, and the combo box
    // then shows no selection.
    blinkInterval_->setCurrentIndex(
        blinkInterval_->findText(QString::number(settings.blinkInterval)));
}

void SettingsDialog::copyControls(store::GameSettings& settings) const {
    settings.pusten = pusten_->isOn();
    settings.threeRolls = threeRolls_->isOn();
    settings.strictRules = strictRules_->isOn();
    settings.centreDiceWindow = centre_->isChecked();
    settings.fadeInDiceWindow = fade_->isChecked();
    settings.soundOn = sound_->isChecked();
    settings.animations = animation_->isChecked();
    // With no lamp on, the record keeps its old mode. Were several on, the highest mode would win,
    // as later passes overwrite earlier ones.
    for (int mode = 0; mode < static_cast<int>(blinkModes_.size()); ++mode) {
        if (blinkModes_[mode]->isOn())
            settings.blinkMode = mode;
    }
    // Without a selection the stored interval stays, so a value of 250 survives an OK given
    // without picking an entry.
    if (blinkInterval_->currentIndex() >= 0)
        settings.blinkInterval = blinkInterval_->currentText().toInt();
    settings.boardGradientFrom = toWinColour(startColour_->colour());
    settings.boardGradientTo = toWinColour(endColour_->colour());
}

// This and the next three methods pass straight through to the slider tab. The dialog keeps no
// copy of the positions, so the sliders themselves are the record.
int SettingsDialog::viewSliderPosition(store::ViewSlider slider) const {
    return view_->position(slider);
}

void SettingsDialog::setViewSliderPosition(store::ViewSlider slider, int position) {
    view_->setPosition(slider, position);
}

store::ViewSliderPositions SettingsDialog::viewSliderPositions() const {
    return view_->positions();
}

void SettingsDialog::setViewSliderPositions(const store::ViewSliderPositions& positions) {
    view_->setPositions(positions);
}

void SettingsDialog::setColourChooser(const ColourChooser& chooser) {
    startColour_->setChooser(chooser);
    endColour_->setChooser(chooser);
}

// Only switching on has an effect: the three-rolls rule may stay on when its restriction is
// dropped.
void SettingsDialog::strictRulesSwitched(bool on) {
    if (on)
        threeRolls_->setOn(true);
}

// The counterpart: with the rule off, its restriction goes off too. Switching the rule on leaves
// the restriction as it is.
void SettingsDialog::threeRollsSwitched(bool on) {
    if (!on)
        strictRules_->setOn(false);
}

} // namespace zorbel::ui::dialogs
