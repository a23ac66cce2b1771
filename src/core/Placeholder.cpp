// The game library needs at least one source until the game's folders fill.
namespace core {}
