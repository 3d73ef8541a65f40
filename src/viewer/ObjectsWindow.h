#pragma once

#include "iff/FileSpan.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CatalogueLoader;
class ObjectCard;
class ObjectsFilter;
class ObjectsModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QSpinBox;
class QStackedWidget;
class QTableView;

// The objects of a file, an archive or a game folder as the game's catalogue shows them: a
// grid of icons with names, or a list with columns; a filter by name, GUID and price; rows
// whose GUID another shares marked; beside them the card of the current object. Rows come as
// the files are read and icons as they are drawn, those in view first.
class ObjectsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ObjectsWindow(QWidget* parent = nullptr);
    ~ObjectsWindow() override;

    // Reads the catalogue of `root`, keeping it in the index at `indexPath` (none when empty).
    void Load(const std::string& root, const std::string& indexPath, std::uint8_t language = 1);

    // A double-click on an object: open its file at this OBJD.
    std::function<void(const FileSpan& file, std::int32_t objdId)> OnOpen;

    QLineEdit* Filter = nullptr;
    QSpinBox* LowestPrice = nullptr;
    QSpinBox* HighestPrice = nullptr;
    QComboBox* SortBy = nullptr;
    QCheckBox* ListMode = nullptr;
    QLabel* Status = nullptr;
    QListView* Grid = nullptr;
    QTableView* List = nullptr;
    ObjectCard* Card = nullptr;
    ObjectsModel* Model = nullptr;
    ObjectsFilter* Shown = nullptr;
    // Whether every row and icon has come.
    [[nodiscard]] bool Loaded() const { return loaded_; }

private:
    void CreateControls();
    void SortChanged();
    void CurrentChanged(const QModelIndex& current);
    void Activated(const QModelIndex& index);
    void UpdateStatus();
    // Asks the loader for the icons of the files of the rows in view.
    void PreferVisible();

    QStackedWidget* views_ = nullptr;
    std::unique_ptr<CatalogueLoader> loader_;
    int problems_ = 0;
    bool loaded_ = false;
};
