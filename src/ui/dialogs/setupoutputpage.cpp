/*
 * Loads and saves the five output-format combos on the Settings tab. Each combo's index is the
 * stored code, in both directions. load() hides the whole group when the host drives the run, but
 * save() still reads all the combos. showDefaultFormat() resets the codes to those of a first
 * start.
 */
#include "ui/dialogs/setupoutputpage.h"

#include "ui/dialogs/setuprunvalues.h"
#include "ui/dialogs/setupvalues.h"
#include "ui_qveltranev5usetup.h"

SetupOutputPage::SetupOutputPage(Ui::QVeltraNEV5USetup* ui)
    : m_ui(ui)
{
}

void SetupOutputPage::load(const SetupValues& values, const SetupRunValues& run)
{
    // A host in its own modes names the formats it reads on its command line.
    const QList<QWidget*> outputControls = {
        m_ui->groupBoxOutput,    m_ui->lblOutputBIN,      m_ui->lblOutputRAW,       m_ui->lblOutput8BIT,
        m_ui->lblOutput16BIT,    m_ui->lblOutputNFO,      m_ui->comboBoxBINFormat,  m_ui->comboBoxRAWFormat,
        m_ui->comboBox8bitFormat, m_ui->comboBox16bitFormat, m_ui->comboBoxNFOFormat, m_ui->pushButtonDefaultFormat};
    // Hiding the group does not stop the combos from being set and saved.
    for (QWidget* w : outputControls)
        w->setHidden(run.isHostDriven());
    m_ui->comboBoxBINFormat->setCurrentIndex(values.outputBin);
    m_ui->comboBoxRAWFormat->setCurrentIndex(values.outputRaw);
    m_ui->comboBox8bitFormat->setCurrentIndex(values.output8Bit);
    m_ui->comboBox16bitFormat->setCurrentIndex(values.output16Bit);
    m_ui->comboBoxNFOFormat->setCurrentIndex(values.outputNfo);
}

void SetupOutputPage::save(SetupValues& values) const
{
    // Kept also when the host hid them: what it passed is in the combos.
    values.outputBin = m_ui->comboBoxBINFormat->currentIndex();
    values.outputRaw = m_ui->comboBoxRAWFormat->currentIndex();
    values.output8Bit = m_ui->comboBox8bitFormat->currentIndex();
    values.output16Bit = m_ui->comboBox16bitFormat->currentIndex();
    values.outputNfo = m_ui->comboBoxNFOFormat->currentIndex();
}

void SetupOutputPage::showDefaultFormat()
{
    // Code 0 in every combo is the default of a first start.
    for (QComboBox* combo : {m_ui->comboBoxBINFormat, m_ui->comboBoxRAWFormat, m_ui->comboBox8bitFormat,
                             m_ui->comboBox16bitFormat, m_ui->comboBoxNFOFormat})
        combo->setCurrentIndex(0);
}
