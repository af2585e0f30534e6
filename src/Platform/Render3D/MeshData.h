#pragma once

#include "Platform/Render/Color.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Platform {

// Triangles with a position, texture coordinate and colour per vertex. Clear keeps the room,
// so geometry rewritten every frame stops allocating once it has reached its largest size.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    void Clear() {
        positions.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
    }
    glm::uvec2 Capacity() const {
        return {static_cast<unsigned>(positions.capacity()), static_cast<unsigned>(indices.capacity())};
    }
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(positions.size()); }

    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec2& uv, const Color& color) {
        positions.push_back(position);
        uvs.push_back(uv);
        colors.push_back(color);
        return VertexCount() - 1;
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Corners in order around the quad (lower-left, lower-right, upper-right, upper-left),
    // with the picture upright on it.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const Color& color) {
        std::uint32_t first = AddVertex(a, {0.0f, 1.0f}, color);
        AddVertex(b, {1.0f, 1.0f}, color);
        AddVertex(c, {1.0f, 0.0f}, color);
        AddVertex(d, {0.0f, 0.0f}, color);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first, first + 2, first + 3);
    }
    // Missing UVs or colours read as (0, 0) and white; indices past the end are dropped.
    bool IsConsistent() const { return uvs.size() == positions.size() && colors.size() == positions.size(); }
};

}  // namespace Platform
