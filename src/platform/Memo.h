#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A read-only multi-line text box addressed by lines, without word wrap.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    [[nodiscard]] const QStringList& Lines() const { return lines_; }
    void SetLines(const QStringList& lines);
    void Clear();
    void Add(const QString& line);

private:
    QStringList lines_;
};
