#include "host/gui/CommandList.h"

#include <fstream>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/user/UserText.h"

namespace {

constexpr const wchar_t* kSessionGroup = L"KVHOST_SESSION";

// The text searched: case folded, and ё as е, since people type either.
std::wstring SearchFold(std::wstring_view text)
{
    std::wstring folded = UserFold(text);
    for (wchar_t& c : folded)
        if (c == L'ё')
            c = L'е';
    return folded;
}

// Enter on the chosen command runs it, as a double click does.
class CTree final : public QTreeWidget
{
public:
    std::function<void()> onEnter;
    using QTreeWidget::QTreeWidget;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter)
            return onEnter();
        QTreeWidget::keyPressEvent(e);
    }
};

} // namespace

CCommandList::CCommandList(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("Поиск команды"));
    search_->setClearButtonEnabled(true);
    layout->addWidget(search_);
    auto* tree = new CTree(this);
    tree_ = tree;
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({QStringLiteral("Команда"), QStringLiteral("Описание")});
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(tree_, 1);
    QObject::connect(search_, &QLineEdit::textChanged, this,
                     [this](const QString& text) { Search(text.toStdWString()); });
    QObject::connect(search_, &QLineEdit::returnPressed, this, [this] { RunItem(); });
    QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { RunItem(); });
    tree->onEnter = [this] { RunItem(); };
    setMinimumWidth(260);
}

bool CCommandList::ReadDescriptions(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    descriptions_.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        descriptions_[UserFold(UserFromUtf8(line.substr(0, tab)))] = UserFromUtf8(line.substr(tab + 1));
    }
    count_ = 0; // the list is made again with the descriptions
    return true;
}

std::wstring CCommandList::DescriptionOf(const std::wstring& globalName) const
{
    auto it = descriptions_.find(UserFold(globalName));
    return it == descriptions_.end() ? std::wstring() : it->second;
}

std::wstring CCommandList::Describe(const NcEdCommand& cmd) const
{
    const std::wstring_view group = cmd.groupName();
    if (group == kSessionGroup || group == NCED_HOST_GROUP)
        return summaryOf ? summaryOf(cmd.globalName()) : std::wstring();
    return DescriptionOf(cmd.globalName());
}

void CCommandList::Update()
{
    NcEdCommandStack* stack = ncedRegCmds();
    std::size_t count = 0;
    for (const std::wstring& group : stack->groupNames())
        count += stack->commands(group.c_str()).size();
    if (count == count_)
        return;
    count_ = count;
    tree_->clear();
    // The host's commands first, then the module's by group, as HELP lists them.
    std::vector<std::wstring> groups{kSessionGroup, NCED_HOST_GROUP};
    for (const std::wstring& group : stack->groupNames())
        if (group != kSessionGroup && group != NCED_HOST_GROUP)
            groups.push_back(group);
    QTreeWidgetItem* host = nullptr;
    for (const std::wstring& group : groups) {
        auto commands = stack->commands(group.c_str());
        if (commands.empty())
            continue;
        const bool ofHost = group == kSessionGroup || group == NCED_HOST_GROUP;
        QTreeWidgetItem* parent = ofHost ? host : nullptr;
        if (!parent) {
            parent = new QTreeWidgetItem(tree_);
            parent->setText(0, ofHost ? QStringLiteral("Команды kvhost")
                                      : QStringLiteral("Команды модуля (%1)").arg(QString::fromStdWString(group)));
            parent->setFlags(Qt::ItemIsEnabled);
            parent->setExpanded(true);
            if (ofHost)
                host = parent;
        }
        for (const NcEdCommand* cmd : commands) {
            std::wstring name = cmd->localName();
            if (!UserSameFolded(cmd->localName(), cmd->globalName()))
                name += L" (_" + std::wstring(cmd->globalName()) + L")";
            auto* item = new QTreeWidgetItem(parent);
            item->setText(0, QString::fromStdWString(name));
            const QString about = QString::fromStdWString(Describe(*cmd));
            item->setText(1, about);
            // The dock is narrow: the whole description shows where the pointer rests.
            item->setToolTip(0, about);
            item->setToolTip(1, about);
            item->setData(0, Qt::UserRole, QString::fromStdWString(L"_" + std::wstring(cmd->globalName())));
        }
    }
    Search(search_->text().toStdWString());
}

void CCommandList::Search(const std::wstring& text)
{
    const std::wstring needle = SearchFold(text);
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree_->topLevelItem(g);
        int shown = 0;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* item = group->child(i);
            std::wstring words = SearchFold((item->text(0) + QLatin1Char(' ') + item->text(1)).toStdWString());
            bool match = needle.empty() || words.find(needle) != std::wstring::npos;
            item->setHidden(!match);
            if (match && !shown++ && !needle.empty())
                tree_->setCurrentItem(item);
        }
        group->setHidden(shown == 0);
    }
}

void CCommandList::Focus()
{
    search_->setFocus();
    search_->selectAll();
}

void CCommandList::RunItem()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || item->isHidden() || !item->parent() || !onRun)
        return;
    onRun(item->data(0, Qt::UserRole).toString().toStdWString());
}
