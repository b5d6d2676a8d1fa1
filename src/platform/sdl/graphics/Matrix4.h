#pragma once
// Row-major 4x4 matrices on KitMatrix, with points as row vectors multiplied on
// the left (p' = p * M), so a chain reads in the order its steps apply.

#include "platform/KitTypes.h"

namespace YMB::Matrix4 {

KitMatrix Identity();
KitMatrix Multiply(const KitMatrix& first, const KitMatrix& then);
KitMatrix Translation(float x, float y, float z);
KitMatrix Scaling(float x, float y, float z);
KitMatrix RotationX(float radians);
KitMatrix RotationY(float radians);
KitMatrix RotationZ(float radians);
// Left-handed perspective (z grows away from the viewer) to GL clip space.
KitMatrix Perspective(float verticalFovRadians, float aspect, float nearZ, float farZ);

}  // namespace YMB::Matrix4
