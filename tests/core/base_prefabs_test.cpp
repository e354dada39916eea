/*
 * Checks the shared record of colours, effect dictionaries and template paths in
 * core::BasePrefabs, and the button factory reached through Buttons(). SetUp attaches the record
 * to a scene object and registers its templates, which must happen before a button or prefab can
 * be instantiated. Tests then create objects under m_parent and compare both the result and the
 * errors logged on the way. Lookups and button creation report problems through the log and carry
 * on, so m_errors is as much a part of the expected outcome as the returned pointers.
 */
#include "core/base_prefabs.h"
#include "core/sprite_dictionary.h"
#include "engine/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using core::BasePrefabs;
using core::ButtonFace;
using core::ButtonPrefab;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BasePrefabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.Log().SetEcho(false);
        // Subscribed before the record is created, so errors from registering templates are caught
        // as well.
        m_engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            // Only errors are kept; a warning would not upset the checks for an empty list.
            if (type == engine::LogType::Error) {
                m_errors.push_back(message);
            }
        });
        engine::GameObject& holder = m_engine.CreateObject("Game");
        m_prefabs = &holder.AddComponent<BasePrefabs>();
        m_prefabs->RegisterTemplates(m_engine);
        m_parent = &m_engine.CreateObject("Window");
    }

    engine::Engine m_engine;
    BasePrefabs* m_prefabs = nullptr;
    engine::GameObject* m_parent = nullptr;
    std::vector<std::string> m_errors;
};

// A widget-layer button that is not a ButtonFace, to ask the dictionary for a class the template lacks.
class OtherButton : public engine::Component {};

TEST_F(BasePrefabsTest, RecordIsReachableWithItsDefaults) {
    BasePrefabs* found = m_engine.FindObjectOfType<BasePrefabs>();
    ASSERT_EQ(found, m_prefabs);
    EXPECT_EQ(found->TextGreenColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(found->TextRedColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(found->LifeChangeCommonColor, engine::Color::White());
    EXPECT_EQ(found->LifeChangeMagicColor, (engine::Color{0, 1, 1, 1}));
    EXPECT_EQ(found->LifeChangeCritColor, (engine::Color{1, 0, 0, 1}));
    // Buttons() hands out the member itself, not a copy, so entries set on the member are seen
    // through the accessor.
    EXPECT_EQ(&found->Buttons(), &found->buttons);
}

TEST_F(BasePrefabsTest, KeyedDictionariesHaveAnEntryPerUnitTypeAndButtonKind) {
    for (const std::string& code : BasePrefabs::UnitTypeCodes()) {
        SCOPED_TRACE(code);
        EXPECT_NE(m_prefabs->UnitTypeColors.Get(code), nullptr);
        EXPECT_NE(m_prefabs->UpgradeParticles.Get(code), nullptr);
        EXPECT_NE(m_prefabs->MergeParticles.Get(code), nullptr);
    }
    for (ButtonPrefab kind : core::ALL_BUTTON_PREFABS) {
        EXPECT_NE(m_prefabs->Buttons().TryGet(kind), nullptr) << core::ButtonPrefabName(kind);
    }
    // Get logs an error for a missing key, so an empty list confirms that all the lookups above
    // found an entry.
    EXPECT_THAT(m_errors, IsEmpty());

    // A miss gives null and exactly one error, which names the dictionary and the key.
    EXPECT_EQ(m_prefabs->UnitTypeColors.Get("Ancient"), nullptr);
    EXPECT_THAT(m_errors, ElementsAre("[Color32Dictionary] no entry for \"Ancient\""));
}

TEST_F(BasePrefabsTest, EveryTemplateIsRegisteredAndInstantiable) {
    const std::vector<std::string> paths = m_prefabs->TemplatePaths();
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size()) << "paths are distinct";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(m_engine.HasTemplate(path));
        engine::GameObject* object = m_engine.Instantiate(path, m_parent);
        ASSERT_NE(object, nullptr);
        EXPECT_GT(object->ChildCount(), 0u);
        EXPECT_EQ(object->Parent(), m_parent);
    }
    // Without a parent argument the playfield is created on its own; its "Monsters" child is
    // looked up by name.
    EXPECT_NE(m_engine.Instantiate(m_prefabs->PlayfieldPrefab)->Find("Monsters"), nullptr);
    EXPECT_THAT(m_errors, IsEmpty());
}

TEST_F(BasePrefabsTest, TemplatesAlreadyRegisteredByAHigherLayerAreKept) {
    // A fresh engine is needed because the fixture's has all the templates registered already.
    engine::Engine engine;
    engine.Log().SetEcho(false);
    BasePrefabs prefabs;
    engine.RegisterTemplate(prefabs.PlayfieldPrefab, [](engine::GameObject& o) { o.SetTag("battle"); });
    // Registration skips paths that are already taken and fills in the others. The tag shows that
    // the earlier playfield won, and the last check that the rest were still added.
    prefabs.RegisterTemplates(engine);
    EXPECT_EQ(engine.Instantiate(prefabs.PlayfieldPrefab)->Tag(), "battle");
    EXPECT_TRUE(engine.HasTemplate(prefabs.LifeChangeText));
}

TEST_F(BasePrefabsTest, IconOnATextOnlyButtonIsReportedAndTheTextStillSet) {
    // The mismatch is reported but does not abort creation: the button exists, has its text and
    // parent, and its icon stays empty. The message names the kind, the instance and the rejected
    // sprite.
    ButtonFace* button = m_prefabs->Buttons().InstantiateButton(ButtonPrefab::GreenSquareButtonWithText,
                                                                std::string("Buy"), "img/icons/Money1", m_parent);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Text(), "Buy");
    EXPECT_TRUE(button->Icon().IsEmpty());
    EXPECT_EQ(button->GetGameObject().Parent(), m_parent);
    EXPECT_THAT(m_errors, ElementsAre("Trying to create button with sprite from non icon type : "
                                      "GreenSquareButtonWithText | inst : GreenSquareButtonWithText(Clone) | "
                                      "sprite img/icons/Money1"));
}

TEST_F(BasePrefabsTest, IconLoadsFromAssetsOrIsHiddenWhenMissing) {
    // A text resource is enough to make the path exist, and with that the icon is set and shown.
    m_engine.GetResources().RegisterText("img/icons/scroll", "png");
    const auto& buttons = m_prefabs->Buttons();

    ButtonFace* found = buttons.InstantiateButton(ButtonPrefab::RedSquareButtonWithIconAndText, std::string("Open"),
                                                  "img/icons/scroll", m_parent);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Icon().Path, "img/icons/scroll");
    EXPECT_TRUE(found->IconShown());
    EXPECT_EQ(found->Text(), "Open");

    // The path leads nowhere, so the icon is hidden. This is not an error, as the empty list at
    // the end confirms.
    ButtonFace* missing = buttons.InstantiateButton(ButtonPrefab::RedSquareButtonWithIconAndText, std::nullopt,
                                                    "img/icons/none", m_parent);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->IconShown());
    EXPECT_EQ(missing->Text(), "") << "a null text leaves the template's text";

    // A SpriteAsset is taken as given: its path is not registered in this test, yet the icon is
    // shown. Only the string form depends on the path being found.
    ButtonFace* sprite = buttons.InstantiateButton(ButtonPrefab::GreenSquareButtonWithIconAndText, std::nullopt,
                                                   core::SpriteAsset{"img/cards/back"}, m_parent);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Icon().Path, "img/cards/back");
    EXPECT_TRUE(sprite->IconShown());
    EXPECT_THAT(m_errors, IsEmpty());
}

TEST_F(BasePrefabsTest, TextOrSpriteOnAButtonWithoutThatPartIsReported) {
    // A second record with its own dictionary, so that changing an entry leaves the fixture's
    // record alone.
    engine::GameObject& holder = m_engine.CreateObject("Other");
    BasePrefabs& prefabs = holder.AddComponent<BasePrefabs>();
    // Points a text kind at a template that has an icon and no text, the reverse of what the
    // kind's name promises.
    prefabs.buttons.Set(ButtonPrefab::GreenSquareButtonWithText, "Prefabs/Buttons/IconOnly");
    m_engine.RegisterTemplate("Prefabs/Buttons/IconOnly", [](engine::GameObject& o) {
        o.GetEngine().CreateObject(ButtonFace::ICON_CHILD, &o);
        o.AddComponent<ButtonFace>(true, false);
    });
    // What counts is the parts the instance has, not the name of its kind: the icon is accepted
    // and the text is reported, although the kind is called "WithText".
    ButtonFace* button = prefabs.Buttons().InstantiateButton(ButtonPrefab::GreenSquareButtonWithText, std::string("Go"),
                                                             core::SpriteAsset{"img/a"}, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Icon().Path, "img/a");
    EXPECT_EQ(button->GetGameObject().Parent(), nullptr) << "no parent: the top of the scene";
    EXPECT_THAT(m_errors, ElementsAre("Trying to create button with text from non text type : "
                                      "GreenSquareButtonWithText | inst : IconOnly(Clone) | text Go"));
}

TEST_F(BasePrefabsTest, RequestedClassMissingGivesNullAndKeepsTheObject) {
    const size_t before = m_parent->ChildCount();
    // The template is instantiated before the class is looked up. On a miss the caller gets null
    // but the new object stays under the parent, hence one more child.
    EXPECT_EQ(m_prefabs->Buttons().InstantiateButton<OtherButton>(ButtonPrefab::RedSquareButtonWithText, m_parent),
              nullptr);
    EXPECT_EQ(m_parent->ChildCount(), before + 1);

    ButtonFace* text =
        m_prefabs->Buttons().InstantiateTextButton(ButtonPrefab::RedSquareButtonWithText, "Sell", m_parent);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "Sell");
}

TEST_F(BasePrefabsTest, KindWithoutTemplateGivesNullAndAnError) {
    core::ButtonsDictionary empty;
    EXPECT_EQ(empty.InstantiateTextButton(ButtonPrefab::GreenSquareButtonWithText, "x", m_parent), nullptr);
    // A kind given as a bare number takes the same route: null and one error, which makes two with
    // the call above.
    EXPECT_EQ(empty.InstantiateButton(static_cast<ButtonPrefab>(9), std::string("x"), "", m_parent), nullptr);
    ASSERT_EQ(m_errors.size(), 2u);
    EXPECT_THAT(m_errors[0], HasSubstr("no template for button kind GreenSquareButtonWithText"));
}

TEST_F(BasePrefabsTest, SpriteDictionaryLooksUpByUnitType) {
    core::SpriteDictionary backs;
    backs.Set("Epic", core::SpriteAsset{"img/cards/back_epic"});
    ASSERT_NE(backs.Get("Epic"), nullptr);
    EXPECT_EQ(backs.Get("Epic")->Path, "img/cards/back_epic");
    // TryGet is the silent lookup, for callers that expect misses; Get returns null for the same
    // key but also logs.
    EXPECT_EQ(backs.TryGet("Rare"), nullptr);
    EXPECT_THAT(m_errors, IsEmpty());
    EXPECT_EQ(backs.Get("Rare"), nullptr);
    EXPECT_THAT(m_errors, ElementsAre("[SpriteDictionary] no entry for \"Rare\""));
}

} // namespace
