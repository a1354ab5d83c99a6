// Fixture for the layer check: the core has no Qt.
#include <QObject>
