/*
 * Builds every item of the island, from loose things a player can carry to fixed scenery, out of
 * one table of rows. Each public gen_ function hands its Item value to make. make fetches that row
 * through row(), constructs a classes::item from the row's mass, holdability and hand count, then
 * copies in the texts of the language the settings choose. Row order must follow the enum, and a
 * static_assert ties the table's length to Item::count. make keeps no item it returns, so each
 * call yields a separate object.
 */
#include "entityData/itemData.hpp"

#include <cstddef>
#include <type_traits>

#include "entityData/entityText.hpp"

namespace itemData {

namespace {

using entityText::en_singular;
using entityText::es_feminine;
using entityText::es_feminine_plural;
using entityText::es_masculine;
using entityText::es_masculine_plural;

// One entry per generator, in the order of the table's rows.
enum class Item : std::size_t {
    // The enum value is the row index, so stick, being 0, reads the first row. Reordering values
    // without their rows silently swaps two items' data.
    stick,
    frogEye,
    brokenMoon,
    oilLamp,
    respawnMachine,
    lighthouse,
    thiefTent,
    bottleCollection,
    pileOfJunk,
    glowingMushroom,
    turquoiseTree,
    deadTree,
    amberDrop,
    goldenTree,
    goldenLeaf,
    colosseum,
    // picture1 and picture2 have the same name and keywords in both languages, so nothing but the
    // description tells their rows apart.
    picture1,
    picture2,
    templeDistance,
    cushion,
    sand,
    largeDune,
    cacti,
    palmTree,
    metalSkeleton,
    bigSkull,
    sprinklers,
    nest,
    eggs,
    violetFlower,
    hole,
    bigSea,
    skeleton,
    screens,
    jewels,
    channel,
    picnicBasket,
    stoneBlocks,
    angelRemains,
    statue,
    sheetMetal,
    // count is no item: it equals the table's length, 41, and is read only by the static_assert. A
    // new item goes just before it, with its row at the same position.
    count
};

// Eleven rows are holdable. All of them have mass 1 and need one hand, except the sprinklers,
// which need two. Scenery has mass 1 or 100, so mass alone does not tell scenery from things that
// can be carried.
struct ItemRow {
    int mass;                   // kept with the thing and saved; no rule reads it
    bool isHoldable;            // false for scenery: it can't be taken and shows in azure
    int neededHands;            // free hands it takes to hold it
    entityText::Texts spanish;  // name forms, extra words and look text in Spanish
    entityText::Texts english;  // the same in English
};

// Built on first use, so a generator called while other files are still being
// initialised finds it ready.
const ItemRow& row(Item id) {
    // Descriptions hold the literal tags [color=...] and [/color] as written, and make copies them
    // unchanged. Rows that pad their keywords with an empty string, such as the stick's, store
    // that empty string as a keyword too.
    static const ItemRow table[] = {
        // stick
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_masculine("palo"),
                     .keywords = {"palo", ""},
                     .description = "Un simple palo de madera."},
         .english = {.name = en_singular("stick"),
                     .keywords = {"stick", ""},
                     .description = "A plain wooden stick."}},
        // frogEye
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_masculine("ojo de rana"),
                     .keywords = {"ojo", ""},
                     .description = "Solo de mirarlo te da asco."},
         .english = {.name = en_singular("frog eye"),
                     .keywords = {"eye", ""},
                     .description = "Just looking at it disgusts you."}},
        // brokenMoon
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("luna rota"),
                     .keywords = {"luna", "marevanta"},
                     .description = "La [color=azure]Luna[/color] yace rota en el cielo."},
         .english = {.name = en_singular("broken Moon"),
                     .keywords = {"moon", ""},
                     .description = "The [color=azure]Moon[/color] lies broken in the sky."}},
        // oilLamp
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_masculine("candil"),
                     .keywords = {"candil", "lámpara", "lampara"},
                     .description = "Un candil de aceite decorado con oro."},
         .english = {.name = en_singular("oil lamp", "an"),
                     .keywords = {"lamp", ""},
                     .description = "It is decorated with gold."}},
        // respawnMachine
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("máquina entre la vegetación"),
                     .keywords = {"maquina entre la vegetación", "máquina entre la vegetacion",
                                  "maquina entre la vegetacion", "maquina", "máquina"},
                     .description = "Una máquina extraña y oxidada que, sin embargo, parece "
                                    "funcionar. En cierto modo, recuerda a una cuna."},
         .english = {.name = en_singular("machine among the bushes"),
                     .keywords = {"machine", "machine in the bushes"},
                     .description = "A strange, rusty machine that nevertheless seems to be "
                                    "working. In some way, it looks like a cradle."}},
        // lighthouse: there is only one, so even a listing names it with "the"
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = {"ruinas de un faro", "las", "las", "as", "de las", "ellas", "a las"},
                     .keywords = {"ruinas faro", "ruinas", "ruina", "ruinas del faro",
                                  "ruina del faro", "faro"},
                     .description = "Ha conocido tiempos mejores."},
         .english = {.name = {"ruins of a lighthouse", "the", "the", "", "'s", "thet", "at the"},
                     .keywords = {"ruins", "ruin", "lighthouse", "ruin of the lighthouse",
                                  "ruins of the lighthouse"},
                     .description = "It has seen better days."}},
        // thiefTent
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("tienda de campaña"),
                     .keywords = {"tienda", ""},
                     .description = "Está hecha de lona de plástico naranja. Pertenece al "
                                    "[color=yellow]Ladrón[/color]."},
         .english = {.name = en_singular("tent"),
                     .keywords = {"tent", ""},
                     .description = "It is made of orange plastic tarpaulin. It belongs to the "
                                    "[color=yellow]Thief[/color]."}},
        // bottleCollection
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("colección de botellas"),
                     .keywords = {"coleccion de botellas", "coleción", "coleccion", "botellas"},
                     .description = "Una estantería repleta de [color=purple]botellas de "
                                    "vacío[/color], que la [color=yellow]Historiadora[/color] "
                                    "guarda con celo."},
         .english = {.name = en_singular("bottle collection"),
                     .keywords = {"collection", "bottles"},
                     .description = "A shelf crammed with [color=purple]void bottles[/color], "
                                    "jealously guarded by the [color=yellow]Historian[/color]."}},
        // pileOfJunk
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("montaña de cachivaches"),
                     .keywords = {"montaña", "montaña cachivaches", "pila de cachivaches",
                                  "cachivaches", "pila", "pila cachivaches"},
                     .description = "Herramientas de jardinería, sacos de compost y muestras de "
                                    "plantas, amontonados contra las paredes."},
         .english = {.name = en_singular("pile of junk"),
                     .keywords = {"pile", "pile junk", "junk pile", "junk"},
                     .description = "Gardening tools, sacks of compost and plant samples, "
                                    "heaped against the walls."}},
        // glowingMushroom
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_feminine("seta luminosa"),
                     .keywords = {"seta", ""},
                     .description = "Brilla en la oscuridad. En el Bosque Turquesa crecen "
                                    "muchas como esta."},
         .english = {.name = en_singular("glowing mushroom", "an"),
                     .keywords = {"mushroom", ""},
                     .description = "It glows in the dark. Many like it grow in the Turquoise "
                                    "Forest."}},
        // turquoiseTree
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine_plural("árboles extraños"),
                     .keywords = {"árbol", "arbol", "árboles", "arboles", "arboles turquesa",
                                  "arboles extraños", "arboles turquesas", "árboles turquesas"},
                     .description = "Tienen ramas retorcidas y hojas carnosas, distintas de las "
                                    "de cualquier otra planta de la Isla."},
         .english = {.name = {"strange trees", "the", "some", "", "'", "they", "at the"},
                     .keywords = {"trees", "turquoise trees", "tree"},
                     .description = "Twisted branches and fleshy leaves, unlike those of any "
                                    "other plant on the Island."}},
        // deadTree
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("árbol muerto"),
                     .keywords = {"árbol", "arbol", "arbol muerto"},
                     .description = "La corteza está seca, pero la vida aún fluye por su "
                                    "madera."},
         .english = {.name = en_singular("dead tree"),
                     .keywords = {"tree", ""},
                     .description = "The bark is dry, yet life still flows through the wood."}},
        // amberDrop
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_feminine("gota de ámbar"),
                     .keywords = {"gota", "ambar", "ámbar"},
                     .description = "Una pequeña gota de resina fósil que reluce bajo la Luna "
                                    "rota."},
         .english = {.name = en_singular("amber drop", "an"),
                     .keywords = {"amber", "drop"},
                     .description = "A small drop of fossil resin that gleams under the broken "
                                    "Moon."}},
        // goldenTree
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("árbol dorado"),
                     .keywords = {"árbol", "arbol", "arbol dorado", "árbol de oro", "arbol de oro"},
                     .description = "Sus ramas se entrelazan y sus hojas brillan como una fuente "
                                    "de oro."},
         .english = {.name = en_singular("golden tree"),
                     .keywords = {"tree", "gold tree"},
                     .description = "Its branches interlace, and its leaves shine like a "
                                    "fountain of gold."}},
        // goldenLeaf
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_feminine("hoja dorada"),
                     .keywords = {"hoja", "hoja de oro"},
                     .description = "Procede de un árbol de lo más inusual."},
         .english = {.name = en_singular("golden leaf"),
                     .keywords = {"leaf", "gold leaf"},
                     .description = "It comes from a most unusual tree."}},
        // colosseum
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("Coliseo"),
                     .keywords = {"coliseo", ""},
                     .description = "Un titánico edificio de hormigón se alza al final de este "
                                    "cabo. Su enorme tamaño te atrae hacia él."},
         .english = {.name = en_singular("Colosseum"),
                     .keywords = {"coliseum", ""},
                     .description = "A titanic concrete building rises at the end of this cape. "
                                    "Its sheer size draws you in."}},
        // picture1
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("cuadro"),
                     .keywords = {"cuadro", ""},
                     .description = "Muestra este mismo campo de flores con otros colores: las "
                                    "flores son azules en lugar de naranjas y el cielo, violeta, "
                                    "con la Luna rota en lo alto."},
         .english = {.name = en_singular("painting"),
                     .keywords = {"painting", ""},
                     .description = "It shows this very field of flowers in other colours: the "
                                    "flowers are pink instead of orange and the sky is purple, "
                                    "with the broken Moon up above."}},
        // picture2
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("cuadro"),
                     .keywords = {"cuadro", ""},
                     .description = "Muestra al [color=yellow]Rey[/color], glorificado, luchando "
                                    "contra un dragón mecánico. Sospechas que el pintor se ha "
                                    "tomado algunas libertades."},
         .english = {.name = en_singular("painting"),
                     .keywords = {"painting", ""},
                     .description = "It shows the [color=yellow]King[/color], glorified, "
                                    "fighting a mechanical dragon. You suspect the painter took "
                                    "some liberties."}},
        // templeDistance
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("Templo en la lejanía"),
                     .keywords = {"templo", "templo en la lejania"},
                     .description = "Distingues un enorme edificio blanco en la cima de la "
                                    "Montaña."},
         .english = {.name = en_singular("Temple in the distance"),
                     .keywords = {"temple", ""},
                     .description = "You make out an enormous building on the summit of the "
                                    "Mountain."}},
        // cushion
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_masculine("cojín"),
                     .keywords = {"cojin", ""},
                     .description = "Un cojín azul que pertenece al [color=yellow]Oráculo[/color]. "
                                    "Parece muy cómodo."},
         .english = {.name = en_singular("cushion"),
                     .keywords = {"cushion", ""},
                     .description = "A blue cushion that belongs to the "
                                    "[color=yellow]Oracle[/color]. It looks very comfortable."}},
        // sand: a mass, counted with a quantity word
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = {"arena", "la", "mucha", "a", "de la", "ella", "a la"},
                     .keywords = {"arena", "duna", "dunas"},
                     .description = "Es oscura y, al tacto, extrañamente suave."},
         .english = {.name = en_singular("sand", "a lot of"),
                     .keywords = {"sand", "dune", "dunes"},
                     .description = "It is dark, and strangely soft to the touch."}},
        // largeDune
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("gran duna"),
                     .keywords = {"duna", "dunas", "arena"},
                     .description = "Es impresionante. Escalarla te llevará un buen rato."},
         .english = {.name = en_singular("large dune"),
                     .keywords = {"dune", "dune", "sand"},
                     .description = "An impressive sight. Climbing it will take a while."}},
        // cacti
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine_plural("cactus"),
                     .keywords = {"cactuses", ""},
                     .description = "Grandes plantas de color verde azulado, cubiertas de "
                                    "espinas."},
         .english = {.name = {"cacti", "the", "some", "", "'s", "they", "at the"},
                     .keywords = {"cactus", "cactuses"},
                     .description = "Big blue-green plants covered in thorns."}},
        // palmTree
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("palmera"),
                     .keywords = {"palmera", "planta", "plantas", "palmeras", "vegetación",
                                  "vegetacion"},
                     .description = "Un árbol alto de hojas largas y translúcidas."},
         .english = {.name = en_singular("palm tree"),
                     .keywords = {"palm", "palm trees", "palm", "tree", "trees", "plant", "plants",
                                  "vegetation"},
                     .description = "A tall tree with long, translucent leaves."}},
        // metalSkeleton
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("esqueleto metálico"),
                     .keywords = {"esqueleto", "huesos", "hueso", "cadáver", "cadaver"},
                     .description = "Los restos de un robot medio enterrado en la arena. Está "
                                    "tan oxidado que debe de llevar aquí muchísimo tiempo."},
         .english = {.name = en_singular("metal skeleton"),
                     .keywords = {"skeleton", "bones", "bone", "corpse", "metal"},
                     .description = "The remains of a robot, half buried in the sand. It is so "
                                    "rusted that it must have lain here for a very long time."}},
        // bigSkull
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("calavera gigante"),
                     .keywords = {"calavera", "cráneo", "craneo", "hueso", "huesos"},
                     .description = "El cráneo de algún animal enorme, medio enterrado en la "
                                    "arena del desierto. El [color=yellow]Ermitaño[/color] lo ha "
                                    "convertido en su hogar."},
         .english = {.name = en_singular("giant skull"),
                     .keywords = {"skull", "bone", "bones"},
                     .description = "The skull of some huge animal, resting half buried in the "
                                    "desert sand. The [color=yellow]Hermit[/color] has made it "
                                    "his home."}},
        // sprinklers: the only thing that takes both hands
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 2,
         .spanish = {.name = es_masculine_plural("aspersores"),
                     .keywords = {"aspersor", ""},
                     .description = "Tecnología avanzada para volver fértil la tierra seca. "
                                    "Parecen obra de la [color=yellow]Botánica[/color]."},
         .english = {.name = {"sprinklers", "the", "some", "", "'", "they", "at the"},
                     .keywords = {"sprinkler", ""},
                     .description = "Advanced technology for making dry land fertile. They seem "
                                    "to be the work of the [color=yellow]Botanist[/color]."}},
        // nest
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("nido"),
                     .keywords = {"nido", ""},
                     .description = "Dentro hay varias esferas blancas."},
         .english = {.name = en_singular("nest"),
                     .keywords = {"nest", ""},
                     .description = "It holds several white spheres."}},
        // eggs
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_masculine_plural("huevos"),
                     .keywords = {"huevo", "esfera", "esferas"},
                     .description = "Tu memoria guarda datos sobre ellos: son protocriaturas, "
                                    "una de las etapas de la reproducción de los seres "
                                    "orgánicos."},
         .english = {.name = {"eggs", "the", "some", "", "'", "they", "at the"},
                     .keywords = {"egg", "sphere", "spheres"},
                     .description = "Your memory holds some data about them: they are "
                                    "proto-creatures, one stage in the reproduction of organic "
                                    "beings."}},
        // violetFlower
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_feminine("flor violeta"),
                     .keywords = {"flor", "violeta", "viola"},
                     .description = "Es bonita y delicada. Como todas las plantas que has "
                                    "escaneado en la Isla, no es originaria de este planeta."},
         .english = {.name = en_singular("violet flower"),
                     .keywords = {"violet", "flower", "viola"},
                     .description = "Lovely and delicate. Like every plant you have scanned on "
                                    "the Island, it is not native to this planet."}},
        // hole
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("gran agujero en el suelo"),
                     .keywords = {"agujero", "gran agujero", "agujero en el suelo"},
                     .description = "Quizá sea la madriguera de un animal enorme, o de algún "
                                    "habitante de la Isla que vive bajo tierra. No tienes "
                                    "ningunas ganas de entrar a averiguarlo."},
         .english = {.name = en_singular("big hole in the ground"),
                     .keywords = {"hole", "big hole", "hole in the ground",
                                  "big hole on the ground", "hole on the ground"},
                     .description = "Perhaps the den of a huge animal, or of some inhabitant of "
                                    "the Island who lives underground. You have no wish to go in "
                                    "and find out."}},
        // bigSea
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("océano infinito"),
                     .keywords = {"mar", "oceano", "agua", "aguas"},
                     .description = "La mirada se pierde en el horizonte. Te preguntas si habrá "
                                    "otras tierras en este planeta, más allá de donde alcanza "
                                    "la vista."},
         .english = {.name = en_singular("infinite ocean"),
                     .keywords = {"ocean", "sea", "water"},
                     .description = "The view is lost on the horizon. You wonder whether there "
                                    "is other land on this planet, somewhere out of sight."}},
        // skeleton
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("esqueleto"),
                     .keywords = {"huesos", "cadáver", "cadaver"},
                     .description = "Los huesos de una criatura de dos piernas y dos ojos, "
                                    "distinta de todo lo que recuerdas haber visto."},
         .english = {.name = en_singular("skeleton"),
                     .keywords = {"bones", "corpse"},
                     .description = "The bones of a two-legged, two-eyed creature, unlike "
                                    "anything you remember seeing."}},
        // screens
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine_plural("pantallas"),
                     .keywords = {"pantalla", ""},
                     .description = "Por fuera están en buen estado, pero no hay manera de "
                                    "encenderlas. Deben de ser antiquísimas."},
         .english = {.name = {"screens", "the", "several", "", "'", "they", "at the"},
                     .keywords = {"screen", ""},
                     .description = "They look in good condition from the outside, but there is "
                                    "no way to turn them on. They must be extremely old."}},
        // jewels: a heap, counted with a quantity word
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = {"joyas", "las", "muchas", "as", "de las", "ellas", "a las"},
                     .keywords = {"joya", "piedras", "piedra"},
                     .description = "Hay de todo: pequeñas piezas de plata, un reloj de pulsera "
                                    "reluciente y cristales de todas las formas y tamaños."},
         .english = {.name = {"jewels", "the", "many", "", "'", "they", "at the"},
                     .keywords = {"jewel", "stones", "stone"},
                     .description = "There is a bit of everything: cogs, a shiny wristwatch "
                                    "and crystals of every shape and size."}},
        // channel
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("canal"),
                     .keywords = {"canal", ""},
                     .description = "Un viejo canal de riego, ahora seco, que va desde la fuente "
                                    "hacia el sur."},
         .english = {.name = en_singular("channel"),
                     .keywords = {"chanel", ""},
                     .description = "An old irrigation channel, dry now, that runs from the "
                                    "fountain towards the south."}},
        // picnicBasket
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .spanish = {.name = es_feminine("cesta de picnic"),
                     .keywords = {"cesta", "cesto", "picnic"},
                     .description = "Parece que el [color=yellow]Súbdito[/color] está preparando "
                                    "un picnic. Te preguntas si alguien aquí tiene siquiera boca "
                                    "para comer."},
         .english = {.name = en_singular("picnic basket"),
                     .keywords = {"picnic", "basket"},
                     .description = "The [color=yellow]Servant[/color] seems to be preparing a "
                                    "picnic. You wonder whether anyone here even has a mouth to "
                                    "eat with."}},
        // stoneBlocks
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine_plural("grandes bloques de piedra"),
                     .keywords = {"bloques", "bloque de piedra", "piedra", "piedras", "rocas",
                                  "bloques de piedra", "roca", "bloques de roca"},
                     .description = "La mina se hunde en la tierra como una pirámide invertida "
                                    "de enormes escalones tallados en la roca."},
         .english = {.name = {"large stone blocks", "the", "some", "", "'s", "they", "at the"},
                     .keywords = {"stone", "blocks", "stones", "stone blocks", "rock blocks",
                                  "rock", "rocks"},
                     .description = "The mine sinks into the ground like an upside-down pyramid "
                                    "of huge steps cut into the rock."}},
        // angelRemains
        {.mass = 1,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_masculine("anillo de metal"),
                     .keywords = {"anillo", "metal", "anillo metálico", "anillo metalico"},
                     .description = "Es dorado, mide un metro de diámetro y está medio enterrado "
                                    "en la orilla del estanque. No es más que metal inerte, pero "
                                    "tienes la sensación de que está contento en este lugar."},
         .english = {.name = en_singular("metal ring"),
                     .keywords = {"ring", "metal", "metallic ring"},
                     .description = "It is golden and a metre across, buried near the shore of "
                                    "the pond. It is only inert metal, yet it seems to you to be "
                                    "content in this place."}},
        // statue: asks for a hand, though nobody can lift it
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 1,
         .spanish = {.name = es_feminine("estatua"),
                     .keywords = {"figura", ""},
                     .description = "Parece representar a una criatura orgánica. Unos alambres "
                                    "de metal le rodean la cabeza, y sus brazos se han perdido "
                                    "con el paso del tiempo."},
         .english = {.name = en_singular("statue"),
                     .keywords = {"figure", ""},
                     .description = "It seems to show an organic creature. Metal wires surround "
                                    "its arms, and its head has been lost to time."}},
        // sheetMetal
        {.mass = 100,
         .isHoldable = false,
         .neededHands = 0,
         .spanish = {.name = es_feminine("chapa metálica"),
                     .keywords = {"chapa", "metal"},
                     .description = "Los restos completamente oxidados de un vehículo. Piensas "
                                    "en quienes vinieron antes que tú, cuyas historias nunca "
                                    "llegarás a conocer."},
         .english = {.name = en_singular("piece of sheet metal"),
                     .keywords = {"sheet metal", "sheet", "metal"},
                     .description = "The completely rusted remains of a vehicle. You think of "
                                    "those who came before you, whose stories you will never "
                                    "know."}},
    };
    // It counts rows only, so a row at the wrong index still compiles. Each row carries a comment
    // naming its item to help place a new row at its enum value's position.
    static_assert(std::extent_v<decltype(table)> == static_cast<std::size_t>(Item::count),
                  "one row per item generator");
    // Calling with Item::count would read one past the last row. Every public generator below
    // passes a real item, so that index never comes from them.
    return table[static_cast<std::size_t>(id)];
}

// Unlike the creature module's make, this is not a template, since every result is a
// classes::item. The three row values go to the constructor in the order mass, isHoldable,
// neededHands.
std::shared_ptr<classes::item> make(Item id, const TerminalSettings& terminalSettings) {
    const ItemRow& r = row(id);
    auto thing = std::make_shared<classes::item>(r.mass, r.isHoldable, r.neededHands);
    // For a language other than Spanish or English no texts come back, and the thing keeps the
    // item constructor's name, keywords and description.
    if (const auto* texts = entityText::in_language(terminalSettings, r.spanish, r.english)) {
        entityText::set_texts(*thing, *texts);
    }
    // Each call returns a new shared_ptr, so calling gen_stick twice gives two sticks. The texts
    // are copied in, so changing one stick leaves the other and the table as they were.
    return thing;
}

}  // namespace

// Holdable, mass 1, one hand. Its keyword list is "palo" or "stick" followed by an empty entry,
// which set_texts stores as it stands.
std::shared_ptr<classes::item> gen_stick(const TerminalSettings& ts) {
    return make(Item::stick, ts);
}
// Same numbers as the stick (1, true, 1); only the texts differ.
std::shared_ptr<classes::item> gen_frogEye(const TerminalSettings& ts) {
    return make(Item::frogEye, ts);
}
// Scenery of mass 100. Spanish lists one more keyword than English, whose second entry is empty,
// so the two languages' keyword lists differ.
std::shared_ptr<classes::item> gen_brokenMoon(const TerminalSettings& ts) {
    return make(Item::brokenMoon, ts);
}
// English passes "an" as en_singular's second argument, giving "an" where most rows give "a".
// Spanish has three keywords; English has one plus an empty entry.
std::shared_ptr<classes::item> gen_oilLamp(const TerminalSettings& ts) {
    return make(Item::oilLamp, ts);
}
// Scenery of mass 100. Spanish lists its long name in three accent variants, none matching the
// name itself, plus "maquina" and "máquina".
std::shared_ptr<classes::item> gen_respawnMachine(const TerminalSettings& ts) {
    return make(Item::respawnMachine, ts);
}
// The Spanish forms match es_feminine_plural except that indefinite is "las" where that helper
// gives "unas". English writes its forms out with "the" in both article slots.
std::shared_ptr<classes::item> gen_lighthouse(const TerminalSettings& ts) {
    return make(Item::lighthouse, ts);
}
// Scenery, with one real keyword per language followed by an empty entry.
std::shared_ptr<classes::item> gen_thiefTent(const TerminalSettings& ts) {
    return make(Item::thiefTent, ts);
}
// The description colours two words with two different tags, purple and yellow. They sit inside
// the text and are copied like any other characters.
std::shared_ptr<classes::item> gen_bottleCollection(const TerminalSettings& ts) {
    return make(Item::bottleCollection, ts);
}
std::shared_ptr<classes::item> gen_pileOfJunk(const TerminalSettings& ts) {
    return make(Item::pileOfJunk, ts);
}
// Holdable, mass 1, one hand. Like the oil lamp and the amber drop, it takes "an" in English.
std::shared_ptr<classes::item> gen_glowingMushroom(const TerminalSettings& ts) {
    return make(Item::glowingMushroom, ts);
}
// Spanish uses es_masculine_plural. English spells its forms out so the indefinite is "some", the
// pronoun "they" and the possessive a bare "'", as for the sprinklers, eggs, screens and jewels.
// The cacti and stone blocks use "'s" instead.
std::shared_ptr<classes::item> gen_turquoiseTree(const TerminalSettings& ts) {
    return make(Item::turquoiseTree, ts);
}
// Shares "árbol" and "arbol" with the golden tree in Spanish. In English, "tree" also appears on
// the golden, turquoise and palm tree rows.
std::shared_ptr<classes::item> gen_deadTree(const TerminalSettings& ts) {
    return make(Item::deadTree, ts);
}
// Holdable, mass 1, one hand. It takes "an" in English, and Spanish lists both "ámbar" and
// "ambar".
std::shared_ptr<classes::item> gen_amberDrop(const TerminalSettings& ts) {
    return make(Item::amberDrop, ts);
}
// Scenery of mass 100. Spanish lists "de oro" forms beside "dorado", and English adds "gold tree".
std::shared_ptr<classes::item> gen_goldenTree(const TerminalSettings& ts) {
    return make(Item::goldenTree, ts);
}
// The holdable counterpart to the golden tree, with the same numbers as the stick: mass 1,
// holdable, one hand.
std::shared_ptr<classes::item> gen_goldenLeaf(const TerminalSettings& ts) {
    return make(Item::goldenLeaf, ts);
}
std::shared_ptr<classes::item> gen_colosseum(const TerminalSettings& ts) {
    return make(Item::colosseum, ts);
}
// Of mass 1 yet not holdable, like its twin picture2, whose name and keywords are identical.
std::shared_ptr<classes::item> gen_picture1(const TerminalSettings& ts) {
    return make(Item::picture1, ts);
}
std::shared_ptr<classes::item> gen_picture2(const TerminalSettings& ts) {
    return make(Item::picture2, ts);
}
// Scenery of mass 100. Its English keywords are "temple" followed by an empty entry.
std::shared_ptr<classes::item> gen_templeDistance(const TerminalSettings& ts) {
    return make(Item::templeDistance, ts);
}
std::shared_ptr<classes::item> gen_cushion(const TerminalSettings& ts) {
    return make(Item::cushion, ts);
}
// A mass noun: its indefinite is "mucha" in Spanish and "a lot of" in English. The English one is
// passed as en_singular's second argument, which stores whatever text it is given, not only "a" or
// "an".
std::shared_ptr<classes::item> gen_sand(const TerminalSettings& ts) {
    return make(Item::sand, ts);
}
// Shares "duna", "dunas" and "arena" with the sand row in Spanish, and "dune" and "sand" in
// English.
std::shared_ptr<classes::item> gen_largeDune(const TerminalSettings& ts) {
    return make(Item::largeDune, ts);
}
// Spanish builds the word "cactus" with es_masculine_plural. The English plural "cacti" is written
// out with "some" as its indefinite and "'s" as its possessive.
std::shared_ptr<classes::item> gen_cacti(const TerminalSettings& ts) {
    return make(Item::cacti, ts);
}
// The English list holds "palm" twice. Duplicates are stored as given, since set_texts copies the
// list whole.
std::shared_ptr<classes::item> gen_palmTree(const TerminalSettings& ts) {
    return make(Item::palmTree, ts);
}
// English "corpse" and Spanish "cadaver" also appear on the skeleton row and on every corpse that
// corpse_of builds.
std::shared_ptr<classes::item> gen_metalSkeleton(const TerminalSettings& ts) {
    return make(Item::metalSkeleton, ts);
}
// Scenery of mass 100. Its "hueso"/"huesos" and "bone"/"bones" also appear on the metal skeleton
// row.
std::shared_ptr<classes::item> gen_bigSkull(const TerminalSettings& ts) {
    return make(Item::bigSkull, ts);
}
std::shared_ptr<classes::item> gen_sprinklers(const TerminalSettings& ts) {
    return make(Item::sprinklers, ts);
}
// Not holdable and of mass 1. The eggs its description mentions are a separate row, made by
// gen_eggs, and that row is holdable.
std::shared_ptr<classes::item> gen_nest(const TerminalSettings& ts) {
    return make(Item::nest, ts);
}
// Named in the plural in both languages, yet one item of mass 1 that takes one hand.
std::shared_ptr<classes::item> gen_eggs(const TerminalSettings& ts) {
    return make(Item::eggs, ts);
}
// Holdable, mass 1, one hand; "viola" is a keyword in both languages.
std::shared_ptr<classes::item> gen_violetFlower(const TerminalSettings& ts) {
    return make(Item::violetFlower, ts);
}
std::shared_ptr<classes::item> gen_hole(const TerminalSettings& ts) {
    return make(Item::hole, ts);
}
// Scenery, yet mass 1, like the hole, the skeleton and the channel.
std::shared_ptr<classes::item> gen_bigSea(const TerminalSettings& ts) {
    return make(Item::bigSea, ts);
}
// Its Spanish keywords are "huesos", "cadáver" and "cadaver", and its English ones "bones" and
// "corpse". Neither list holds the name's noun.
std::shared_ptr<classes::item> gen_skeleton(const TerminalSettings& ts) {
    return make(Item::skeleton, ts);
}
// English takes "several" as its indefinite, while Spanish keeps es_feminine_plural's "unas".
std::shared_ptr<classes::item> gen_screens(const TerminalSettings& ts) {
    return make(Item::screens, ts);
}
// Both languages use a quantity word, "muchas" and "many". The Spanish forms match
// es_feminine_plural except for that indefinite.
std::shared_ptr<classes::item> gen_jewels(const TerminalSettings& ts) {
    return make(Item::jewels, ts);
}
std::shared_ptr<classes::item> gen_channel(const TerminalSettings& ts) {
    return make(Item::channel, ts);
}
// The last holdable row in the table; like most holdable rows, mass 1 and one hand.
std::shared_ptr<classes::item> gen_picnicBasket(const TerminalSettings& ts) {
    return make(Item::picnicBasket, ts);
}
// English forms are written out with "'s" as the possessive, like the cacti, although this noun
// ends in s.
std::shared_ptr<classes::item> gen_stoneBlocks(const TerminalSettings& ts) {
    return make(Item::stoneBlocks, ts);
}
// Scenery of mass 1. "metal" is among its keywords in both languages, and the sheet metal row and
// the English metal skeleton row also use it.
std::shared_ptr<classes::item> gen_angelRemains(const TerminalSettings& ts) {
    return make(Item::angelRemains, ts);
}
// The only row that is not holdable yet has neededHands above 0; make passes the 1 through
// unchanged.
std::shared_ptr<classes::item> gen_statue(const TerminalSettings& ts) {
    return make(Item::statue, ts);
}
// The last generator, reading the last row. Its English name "piece of sheet metal" is not among
// its keywords, which are "sheet metal", "sheet" and "metal".
std::shared_ptr<classes::item> gen_sheetMetal(const TerminalSettings& ts) {
    return make(Item::sheetMetal, ts);
}

}  // namespace itemData
