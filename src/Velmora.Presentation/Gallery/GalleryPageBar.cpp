/*
 * Builds a row of page tabs and turns clicks and keys into scene loads. Bind finds the current
 * page from the scene's name, makes one tab per page and subscribes to the keyboard. Clicks and
 * keys both end in Open, which lets one request through at a time by way of requested_. Update
 * watches the load and frees the bar again if it fails. A load that succeeds replaces this scene,
 * so the tabs are coloured once and not updated.
 */
#include "Velmora.Presentation/Gallery/GalleryPageBar.h"

#include "Platform/Input/Keyboard.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Render/ColorField.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/UI/Button.h"
#include "Velmora.Presentation/Gallery/GalleryPages.h"

#include <SDL_keycode.h>
#include <fmt/format.h>

namespace Velmora::Presentation {

using namespace Platform;

namespace {
// A tab without the named child, or a child without a Text, is left as it is, so a template may
// omit either.
void SetTextOf(GameObject& tab, std::string_view child, std::string value, const Color& color) {
    if (GameObject* object = tab.Find(child)) {
        if (auto* text = object->GetComponent<Text>()) {
            text->SetText(std::move(value));
            text->SetColor(color);
        }
    }
}
}  // namespace

void GalleryPageBar::DescribeFields(FieldTable<GalleryPageBar>& t) {
    t.Field("tabs", &GalleryPageBar::tabs);
    t.Field("spacing", &GalleryPageBar::spacing);
    t.Field("currentColor", &GalleryPageBar::currentColor);
    t.Field("otherColor", &GalleryPageBar::otherColor);
    t.Field("currentTextColor", &GalleryPageBar::currentTextColor);
    t.Field("otherTextColor", &GalleryPageBar::otherTextColor);
}

void GalleryPageBar::Bind(const GalleryPageBarServices& services) {
    scenes_ = &services.scenes;
    const Scene* scene = Owner().GetScene();
    // -1 matches no tab index, so in a scene outside the page table no tab is marked.
    current_ = scene != nullptr ? GalleryPageIndex(scene->Name()) : -1;
    if (tabs != nullptr) {
        float x = 0.0f;
        const auto pages = GalleryPages();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const bool current = static_cast<int>(i) == current_;
            auto made = services.templates.Instantiate("UI/Gallery/PageTab");
            made->SetName(fmt::format("Tab{}", i + 1));
            GameObject& tab = tabs->AddChild(std::move(made));
            if (auto* rect = tab.GetComponent<RectTransform>()) {
                // Tabs run left to right by their own widths and keep the template's y. With a
                // width of 100 and a spacing of 8 they stand at 0, 108 and 216.
                rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
                x += rect->SizeDelta().x + spacing;
            }
            if (auto* background = tab.GetComponent<Image>()) background->SetColor(current ? currentColor : otherColor);
            const Color& ink = current ? currentTextColor : otherTextColor;
            SetTextOf(tab, "Number", fmt::format("{}", i + 1), ink);
            SetTextOf(tab, "Label", services.localization.Get(pages[i].titleKey), ink);
            if (GameObject* marker = tab.Find("Marker")) marker->SetActive(current);
            if (auto* button = tab.GetComponent<Button>()) {
                // The index is captured by value, as the loop variable is gone by the time of a
                // click.
                Subscriptions() +=
                    button->OnClick().Subscribe([this, i](const Foundation::Unit&) { Open(static_cast<int>(i)); });
            }
        }
    }
    // A page that scrolls with PageUp/PageDown keeps them: the hint says only what is left.
    if (current_ >= 0 && GalleryPages()[static_cast<std::size_t>(current_)].usesPageKeys) {
        if (GameObject* hint = Owner().Find("Hint")) {
            if (auto* text = hint->GetComponent<Text>()) text->SetText("1–9: change page");
        }
    }
    // Repeats are dropped, so a held key asks for one page only.
    Subscriptions() += services.keyboard.KeyDown().Subscribe([this](const KeyEvent& key) {
        if (!key.repeat) OnKey(key.key);
    });
}

// Page keys wrap round, and from a scene outside the table both lead to page 0. Adding count
// before the remainder keeps it from going negative: with seven pages, PageUp on page 0 gives (0 +
// 7 - 1) % 7 = 6. Digits work on every page, and one past the last page is turned away by Open.
void GalleryPageBar::OnKey(int key) {
    const int count = static_cast<int>(GalleryPages().size());
    if (count == 0) return;
    const bool pageKeys = current_ < 0 || !GalleryPages()[static_cast<std::size_t>(current_)].usesPageKeys;
    if (key == SDLK_PAGEDOWN && pageKeys) {
        Open(current_ < 0 ? 0 : (current_ + 1) % count);
    } else if (key == SDLK_PAGEUP && pageKeys) {
        Open(current_ < 0 ? 0 : (current_ + count - 1) % count);
    } else if (key >= SDLK_1 && key <= SDLK_9) {
        Open(key - SDLK_1);
    }
}

void GalleryPageBar::Open(int page) {
    const auto pages = GalleryPages();
    if (scenes_ == nullptr || page < 0 || page >= static_cast<int>(pages.size())) return;
    if (page == current_ || requested_ >= 0) return;
    // Stays set until a failed load clears it in Update, so further clicks and keys are ignored
    // meanwhile.
    requested_ = page;
    loading_ = scenes_->LoadSceneAsync(std::string(pages[static_cast<std::size_t>(page)].scene), LoadSceneMode::Single);
}

void GalleryPageBar::Update() {
    // A page that failed to load (already in the log) leaves this one working.
    if (loading_ != nullptr && loading_->IsDone() && !loading_->Error().empty()) {
        loading_.reset();
        requested_ = -1;
    }
}

}  // namespace Velmora::Presentation
