/*
 * Keeps the text twice, as the line list that Lines() returns and as the widget's document;
 * SetLines, Clear and Add each update both together.
 */
#include "platform/Memo.h"

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMemo::SetLines(const QStringList& lines) {
    lines_ = lines;
    setPlainText(lines_.join(QLatin1Char('\n')));
}

void TMemo::Clear() {
    lines_.clear();
    clear();
}

void TMemo::Add(const QString& line) {
    lines_ << line;
    appendPlainText(line);
}
