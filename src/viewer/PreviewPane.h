#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
class QWidget;
class TCSpinEdit;
class THexView;
class TImage;
class TListBox;
class TMemo;
class TStringGrid;

// The window's controls a selection shows its chunk with; the window owns them.
struct PreviewPane {
    // What `Visible` is asked against: a control counts as shown when it would be with the
    // window.
    QWidget* Window = nullptr;
    TListBox* TypeList = nullptr;
    TMemo* TypeDetail = nullptr;
    QPushButton* Button2 = nullptr;
    TImage* PreviewImage = nullptr;
    TStringGrid* PreviewText = nullptr;
    QPushButton* SaveBmp = nullptr;
    QLabel* SprLabel = nullptr;
    TCSpinEdit* SprNo = nullptr;
    QLabel* Spr1Label = nullptr;
    TCSpinEdit* Spr1No = nullptr;
    QLabel* DGRPLabel = nullptr;
    TCSpinEdit* DGRPNo = nullptr;
    QCheckBox* Depth = nullptr;
    QRadioButton* Sprite = nullptr;
    QRadioButton* Alpha = nullptr;
    QRadioButton* ZBuffer = nullptr;
    TStringGrid* FieldGrid = nullptr;
    THexView* HexPreview = nullptr;
    QCheckBox* HexChoice = nullptr;
    QComboBox* LanguageFilter = nullptr;
    // The text of an archive entry that is a text file.
    TMemo* EntryText = nullptr;
    // The list, the details and the pane side by side.
    QSplitter* Columns = nullptr;
};
