/*
 * Declares no fields for templates, because code supplies the triangles.
 */
#include "Platform/Render3D/ProceduralMesh.h"

namespace Platform {

void ProceduralMesh::DescribeFields(FieldTable<ProceduralMesh>&) {}

}  // namespace Platform
