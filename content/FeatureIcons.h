#pragma once

class FeatureIconDB;

// The features the game introduces, with their icons and what the popup tells of them; the names are
// those of the remote "features_unlock" schedule.
const FeatureIconDB& GameFeatureIcons();
