#pragma once
// Fixture for the layer check: the model may not reach up into the link or the editor.
#include "link/port.h"
#include "ui/shell/main_window.h"
