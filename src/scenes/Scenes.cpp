// Placeholder until the scene registry lands.
