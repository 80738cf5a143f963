/*
 * Gives tests a settings dialog on a generated raw photo and a few verbs to work it as a user
 * would. Controls are found by object name, set through a list of name and value pairs, and the
 * outcome is read back as a configuration. A test opens the dialog first, since the other helpers
 * use it without a check, then opens a page, sets its controls and applies or cancels.
 */
#pragma once

#include "app/common/AppContext.h"
#include "app/panels/ProcessSettings.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "support/Photos.h"
#include "support/Printers.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>

template <typename Widget = QWidget>
Widget& childOf(const QObject& parent, const QString& name)
{
    // Searches the whole tree below the parent. A missing name and a widget of another type both
    // throw, so the reference returned is to a real widget.
    if (auto* child = parent.findChild<Widget*>(name))
        return *child;
    throw std::runtime_error("No such widget: " + name.toStdString());
}

/// A control and what the user makes of it: a tick, a number, the index of an item or a text.
struct Setting
{
    const char* control;
    QVariant value;
};

/// The settings dialog on a small raw file, worked through its controls.
class DialogFixture : public testing::Test
{
protected:
    static constexpr char kCorrections[] = "editCorrectionFrameButton";
    static constexpr char kOutput[] = "editOutputFrameButton";

    DialogFixture()
        : m_raw(TestSupport::makeRawFile("IMG_0042.dng"))
    {
        TestSupport::applyApplicationLook();
    }

    void open(int modulesState = ModulesState::Ready, ProcessingFlags flags = {}, QWidget* parent = nullptr)
    {
        // The old dialog is destroyed before the new one is built; with the assignment alone both
        // would exist for a moment. References to its controls end here.
        m_dialog.reset();
        m_dialog = std::make_unique<ProcessSettings>(std::vector<qreal>{24, 24}, modulesState, flags, m_raw, parent);
        m_dialog->show();
    }

    /// Opens the dialog as the Lightroom plug-in does, after writing its list of collections.
    void openInLightroom(const QByteArray& collections)
    {
        TestSupport::writeFile(QDir::temp().filePath("tmpCollectionFile"), collections);
        // The plug-in kind must be set while the dialog is built, or the catalogue file would be
        // left unread. Afterwards the kind is put back, so the dialog goes on as in a standalone
        // run.
        setApplicationKind(ApplicationKind::LightroomPlugin);
        open(ModulesState::Ready, LightroomCollection);
        setApplicationKind(ApplicationKind::Standalone);
    }

    template <typename Widget = QWidget>
    Widget& child(const QString& name) const
    {
        return childOf<Widget>(*m_dialog, name);
    }

    QString textOf(const QString& name) const { return child(name).property("text").toString(); }
    void click(const QString& name) const { child<QAbstractButton>(name).click(); }
    void apply() const { click("pbApplyEdit"); }
    void cancel() const { click("pbCancelEdit"); }
    ProcessingConfig config() const { return m_dialog->processingConfig(); }

    void set(const std::vector<Setting>& settings) const
    {
        // Settings are made in order, so one that reveals or enables a control must come before
        // that control. Buttons are clicked just when their state differs, which sends the signals
        // that a user's click would.
        for (const auto& [name, value] : settings) {
            QWidget* control = &child(name);
            EXPECT_TRUE(control->isVisible() && control->isEnabled()) << name;
            if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isChecked() != value.toBool())
                button->click();
            else if (auto* spinBox = qobject_cast<QSpinBox*>(control))
                spinBox->setValue(value.toInt());
            else if (auto* comboBox = qobject_cast<QComboBox*>(control))
                comboBox->setCurrentIndex(value.toInt());
            else if (auto* field = qobject_cast<QLineEdit*>(control))
                field->setText(value.toString());
        }
    }

    // An empty list applies the page as it stands.
    void edit(const char* page, const std::vector<Setting>& settings) const
    {
        click(page);
        set(settings);
        apply();
    }

    // Declared before the dialog, so it is destroyed after it.
    QString m_raw;
    std::unique_ptr<ProcessSettings> m_dialog;
};
