#include "engine/content_catalog.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ContentCatalogTest, DefaultCatalogLocatesNothing) {
    const std::unique_ptr<engine::ContentCatalog> catalog = std::make_unique<engine::DefaultContentCatalog>();
    std::string resolved = "untouched";
    EXPECT_FALSE(catalog->Locate("ui/shop_atlas", &resolved));
    EXPECT_EQ(resolved, "untouched");
    EXPECT_FALSE(catalog->Locate("", nullptr));
    EXPECT_TRUE(catalog->Keys().empty());
}

} // namespace
