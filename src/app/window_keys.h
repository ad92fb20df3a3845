// Keys of the everyday commands: F5 计算, Ctrl+S 保存, Ctrl+O 打开 in the main
// window; Ctrl+P 打印 and scrolling the sheet by keyboard in the preview.
#pragma once

class QWidget;
class TForm7;

// The shortcuts press the main window's buttons, so a disabled command stays off.
void AddCommandKeys(QWidget* mainWindow);

// Ctrl+P prints; the sheet takes the keyboard focus: arrows and PgUp/PgDn
// scroll it, Tab leads to the zoom spin.
void AddPreviewKeys(TForm7& preview);
