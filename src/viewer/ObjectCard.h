#pragma once

#include <QWidget>

struct CatalogueObject;
class QLabel;
class QListWidget;
class QTableWidget;

// One object whole: its icon at its own size, name, description, price and GUID, the images of
// its draw groups labelled by direction and zoom, its interactions and its slots.
class ObjectCard final : public QWidget {
    Q_OBJECT
public:
    explicit ObjectCard(QWidget* parent = nullptr);

    // Reads the object's file again for what the catalogue does not keep.
    void Show(const CatalogueObject& object);
    void Clear();

    QLabel* Icon = nullptr;
    QLabel* Name = nullptr;
    QLabel* Description = nullptr;
    QLabel* Facts = nullptr;
    QListWidget* Images = nullptr;
    QListWidget* Interactions = nullptr;
    QTableWidget* Slots = nullptr;
    QLabel* Notes = nullptr;
};
