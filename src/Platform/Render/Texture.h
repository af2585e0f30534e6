#pragma once

#include <memory>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace Platform {

// A GPU picture owned by one renderer; freed when the last holder lets go.
class Texture {
public:
    // Takes nothing from the surface; throws std::runtime_error with SDL's message on failure.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // Takes ownership of a texture made elsewhere (a render target).
    static std::shared_ptr<Texture> Adopt(SDL_Texture* handle, int width, int height) {
        return std::shared_ptr<Texture>(new Texture(handle, width, height));
    }

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* Handle() const { return handle_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Texture(SDL_Texture* handle, int width, int height) : handle_(handle), width_(width), height_(height) {}

    SDL_Texture* handle_;
    int width_;
    int height_;
};

}  // namespace Platform
