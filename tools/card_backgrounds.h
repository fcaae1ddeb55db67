#pragma once
// The five built-in card backgrounds, drawn for render_pictures.
#include <QImage>

QImage CardBackground(int number);
