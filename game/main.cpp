#include "game/Game.h"

int main()
{
    // run() frees the game when the loop ends.
    Game* game = new Game();
    game->run("Vokra");
    return 0;
}
