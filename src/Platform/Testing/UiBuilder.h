#pragma once

#include "Platform/Render/Color.h"

#include <string>

namespace Platform {

class GameObject;
class Scene;
class Image;
class Text;

// Small UI trees in code, for tests and benchmarks, laid out in canvas units from the top-left
// corner (as a designer reads a screen) rather than by anchors.
namespace UiBuilder {

// A root canvas with the given sorting order; with a reference width it scales to the screen.
GameObject& AddCanvas(Scene& scene, std::string name, int sortingOrder = 0, float referenceWidth = 0,
                      float referenceHeight = 0);
// A child UI object whose rectangle is (x, y, width, height) from its parent's top-left corner.
GameObject& AddRect(GameObject& parent, std::string name, float x, float y, float width, float height);
// The same with a plain coloured Image on it.
Image& AddBox(GameObject& parent, std::string name, float x, float y, float width, float height, Color color);
Text& AddLabel(GameObject& parent, std::string name, float x, float y, float width, float height, std::string text,
               int fontSize = 24);

}  // namespace UiBuilder
}  // namespace Platform
