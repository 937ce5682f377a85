#pragma once

namespace testing_support {

// Widget centres of the side panel {1520, 120, 400, 960}, design units: the player's and the
// gate's panels.
struct Point {
    float x, y;
};
const Point positionReset{1586.67f, 216.07f};
const Point cameraAreaReset{1586.67f, 490.36f};
const Point fallEdgeReset{1586.67f, 901.79f};
const Point positionX{1748.57f, 284.64f};
const Point positionY{1748.57f, 353.21f};
const Point cameraAreaX{1748.57f, 558.93f};
const Point cameraAreaY{1748.57f, 627.5f};
const Point cameraAreaW{1748.57f, 696.07f};
const Point cameraAreaH{1748.57f, 764.64f};
const Point fallEdgeY{1748.57f, 970.36f};
const Point gateReset{1586.67f, 243.5f};
const Point gateX{1748.57f, 339.5f};
const Point gateY{1748.57f, 435.5f};

} // namespace testing_support
