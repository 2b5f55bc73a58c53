#include "host/gui/LayersPanel.h"

#include <cstdlib>

#include <QHeaderView>
#include <QInputDialog>
#include <QPixmap>

#include "host/gui/GuiText.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdLayerCommands.h"
#include "platform/nrx/SvgRender.h"

namespace {

QTableWidgetItem* Flag(bool on)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    item->setText(on ? QStringLiteral("✓") : QString());
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem* Swatch(int index)
{
    QPixmap pixmap(12, 12);
    const unsigned long rgb = index == 7 ? 0 : AciToRgb(index);
    pixmap.fill(QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                       static_cast<int>(rgb & 0xFF)));
    auto* item = new QTableWidgetItem(QIcon(pixmap), QString::number(index));
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

CLayersPanel::CLayersPanel(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(6);
    const struct {
        const char* text;
        const char* tip;
    } headers[] = {{"Тек.", "Текущий слой"}, {"Имя", "Имя слоя"},        {"Вкл", "Включён"},
                   {"Замор.", "Заморожен"},  {"Блок.", "Блокирован"}, {"Цвет", "Цвет слоя"}};
    for (int c = 0; c < columnCount(); ++c) {
        auto* header = new QTableWidgetItem(QString::fromUtf8(headers[c].text));
        header->setToolTip(QString::fromUtf8(headers[c].tip));
        setHorizontalHeaderItem(c, header);
    }
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    QObject::connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) { Clicked(row, column); });
    QObject::connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == Name)
            Clicked(row, Current);
    });
}

void CLayersPanel::Update()
{
    names_.clear();
    NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
    std::vector<std::vector<QTableWidgetItem*>> rows;
    for (NcDbObjectId id : nced::allLayers(db)) {
        NcDbObjectPointer<NcDbLayerTableRecord> rec(id, NcDb::kForRead);
        const wchar_t* name = nullptr;
        if (!rec || rec->getName(name) != Nc::eOk || !name)
            continue;
        names_.push_back(name);
        auto* shown = new QTableWidgetItem(QString::fromStdWString(name));
        shown->setFlags(Qt::ItemIsEnabled);
        rows.push_back({Flag(id == db->clayer()), shown, Flag(!rec->isOff()), Flag(rec->isFrozen()),
                        Flag(rec->isLocked()), Swatch(std::abs(rec->colorIndex()))});
    }
    updating_ = true;
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, rows[r][c]);
    updating_ = false;
}

int CLayersPanel::RowOf(const std::wstring& name) const
{
    for (std::size_t r = 0; r < names_.size(); ++r)
        if (names_[r] == name)
            return static_cast<int>(r);
    return -1;
}

void CLayersPanel::Clicked(int row, int column)
{
    if (updating_ || row < 0 || static_cast<std::size_t>(row) >= names_.size())
        return;
    const std::wstring& name = names_[row];
    const bool set = !item(row, column)->text().isEmpty();
    switch (column) {
    case Current:
        if (!set)
            Run(L"_Set", name);
        break;
    case On:
        Run(set ? L"_OFF" : L"_ON", name);
        break;
    case Frozen:
        Run(set ? L"_Thaw" : L"_Freeze", name);
        break;
    case Locked:
        Run(set ? L"_Unlock" : L"_LOck", name);
        break;
    case Colour: {
        bool ok = false;
        const int colour = QInputDialog::getInt(this, QStringLiteral("Цвет слоя"), QStringLiteral("Номер цвета (1-255):"),
                                                item(row, column)->text().toInt(), 1, 255, 1, &ok);
        if (ok)
            Run(L"_Color", name, std::to_wstring(colour));
        break;
    }
    default:
        break;
    }
}

void CLayersPanel::Run(const wchar_t* option, const std::wstring& name, const std::wstring& value)
{
    if (!onRun)
        return;
    std::vector<std::wstring> lines{L"_-LAYER", option};
    if (!value.empty())
        lines.push_back(value);
    lines.push_back(GuiQuoted(name));
    lines.push_back(L":enter");
    onRun(std::move(lines));
}
