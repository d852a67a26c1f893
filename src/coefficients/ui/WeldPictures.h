#pragma once
// The pictures of the nine standard weld configurations, drawn in code: the weld lines, their
// lengths L and kL, the centroid c.g. (with xL, and yL where the table needs it), the load P at
// the eccentricity ex = aL and its angle Ø from the vertical.
#include <QPixmap>

namespace orv {

inline constexpr int kWeldPictureSize = 260;

// Configuration n from 1 to 9, size × size pixels; any other n gives a null pixmap.
QPixmap WeldConfigurationPicture(int n, int size = kWeldPictureSize);

// The weld lines' colour (the tests find the welds by it).
QColor WeldLineColour();

}  // namespace orv
