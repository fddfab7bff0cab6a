/*
 * Builds the game's readable books, an old book and twenty numbered void bottles, from a constant
 * table, with their texts in Spanish or English as the terminal settings choose. Each public gen_
 * function passes one Book value to make_book. make_book reads that value's row, constructs the
 * book from the row's mass, holdability and hands, builds both languages' texts and keeps the
 * bundle entityText::in_language picks. A bottle's name, keywords and description come from its
 * number alone, so a row stores only that number and the text shown on reading. Two compile-time
 * checks tie the table to the enum: one row per value, and bottles in ascending number order.
 */
#include "entityData/bookData.hpp"

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "entityData/entityText.hpp"

namespace bookData {

namespace {

using classes::book;
using terminalManager::TerminalSettings;

// Every book this module makes, in the order of the rows below: the old book,
// then the bottles by their number.
enum class Book : std::size_t {
    // Each enumerator's value is its row's index in rows, so oldBook is 0 and voidBottle_3 is 1. A
    // book inserted here needs its row inserted at the same position, or every later generator
    // would read its neighbour's row.
    oldBook,
    // The bottle enumerators go by ascending number, from 3 up to 417, the same order that
    // bottles_in_ascending_order checks on the rows.
    voidBottle_3,
    voidBottle_6,
    voidBottle_9,
    voidBottle_15,
    voidBottle_18,
    voidBottle_20,
    voidBottle_43,
    voidBottle_47,
    voidBottle_62,
    voidBottle_64,
    voidBottle_79,
    voidBottle_124,
    voidBottle_136,
    voidBottle_212,
    voidBottle_258,
    voidBottle_392,
    voidBottle_405,
    voidBottle_414,
    voidBottle_416,
    voidBottle_417,
    // Not a book. Being last, its value is the number of books: 21 here, the old book and twenty
    // bottles. It sizes the check against rows, and handing it to make_book would index past the
    // table.
    count
};

// A void bottle's name, keywords and description follow from its number alone
// (see spanish_bottle_texts), so its row carries only the number and the diary entry.
struct BookRow {
    int mass;                         // kept with the thing; no rule reads it
    bool isHoldable;                  // whether the player can take it into their hands
    int neededHands;                  // free hands it takes to hold it
    std::optional<int> bottleNumber;  // a void bottle's number, its diary entry's; none else
    std::string_view spanishText;     // what reading it shows, in Spanish
    std::string_view englishText;     // what reading it shows, in English
};

// The keeper's diary runs from her oath to her last entry, one page per bottle.
constexpr BookRow rows[] = {
    // gen_oldBook
    {.mass = 2,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = std::nullopt,
     .spanishText =
         "Quien desvele los secretos de este castillo se convertirá en su verdadero señor.",
     .englishText =
         "Whoever uncovers the secrets of this castle shall become its one true master."},
    // gen_voidBottle_3
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 3,
     .spanishText =
         "Yo, hija del Jardín, acepto el cuidado y la veneración de este, uno de sus incontables "
         "mundos, durante el tiempo que se me ha asignado. (¿Me darán una copia del juramento?)",
     .englishText = "I, a daughter of the Garden, take upon myself the care and veneration of "
                    "this, one of its countless worlds, for the time appointed to me. (Could I "
                    "perhaps have a copy of this oath?)"},
    // gen_voidBottle_6
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 6,
     .spanishText = "Vivir entre máquinas de miles de años me hace sentir que, de algún modo, "
                    "formo parte de la Historia.",
     .englishText = "Living among machines that are thousands of years old makes me feel that I "
                    "am, in some small way, a part of History."},
    // gen_voidBottle_9
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 9,
     .spanishText = "Tengo mucho tiempo libre. Paseo por el bosque y por la playa, y a veces me "
                    "siento a contemplar el mar. Es una isla solitaria, pero es muy hermosa.",
     .englishText =
         "I have plenty of free time. I walk in the forest and along the beach, and sometimes I "
         "just sit and watch the sea. A lonely island, but a beautiful one."},
    // gen_voidBottle_15
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 15,
     .spanishText = "Mi tarea es repetitiva, pero cómoda: procurar que todo siga igual, día tras "
                    "día, para la posteridad. Hay cierta paz en ello.",
     .englishText = "My task is repetitive, but comfortable: to keep everything exactly as it is, "
                    "day after day, for posterity. There is peace in that."},
    // gen_voidBottle_18
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 18,
     .spanishText = "Cada máquina de la colección alberga la Llama Viva. Me pregunto cómo sería "
                    "aquella era de la que no hay registros, cuando se construían sin ella: sin "
                    "mente, incapaces de disfrutar de su trabajo.",
     .englishText = "Every machine in the collection holds the Living Flame. I often wonder about "
                    "that unrecorded age when machines were built without it: mindless things, "
                    "unable to enjoy the very work they were made for."},
    // gen_voidBottle_20
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 20,
     .spanishText =
         "Su inventario está grabado en los círculos celestes. No tiene ninguna utilidad práctica: "
         "es solo para que su pasado sobreviva en algún lugar, pase lo que les pase.",
     .englishText = "Their inventory is engraved on the celestial circles. It has no practical "
                    "use; it is there only so that their past survives somewhere, come what may."},
    // gen_voidBottle_43
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 43,
     .spanishText =
         "Mi jurisdicción termina en la costa. El Serafín vigila las islas lejanas y me dice que "
         "me olvide de ellas. Aun así, no dejo de preguntarme qué tesoros guardarán.",
     .englishText = "My jurisdiction ends at the coast. The Seraphim oversees the distant islands "
                    "and keeps telling me to forget about them. Even so, I cannot help wondering "
                    "what treasures they might hold out there."},
    // gen_voidBottle_47
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 47,
     .spanishText = "Protejo los especímenes de cualquier daño, para que sus piezas auténticas no "
                    "tengan que sustituirse nunca. Dicen que hay un proyecto para resolver ese "
                    "problema. Es una noticia que me anima.",
     .englishText =
         "I guard the specimens against any damage, so that their authentic parts never need "
         "replacing. I hear there is a project working on that very problem. It encourages me."},
    // gen_voidBottle_62
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 62,
     .spanishText = "Los Ángeles hacen casi todo el trabajo manual, pero no figuran en el "
                    "inventario: los consideran demasiado modernos, aunque algunos ya tienen "
                    "siglos. ¿Quién se encargará de preservarlos?",
     .englishText = "The Angels do most of the manual work, yet they are left out of the inventory "
                    "as too modern, even though some of them are centuries old. And who, I wonder, "
                    "will be there to preserve them?"},
    // gen_voidBottle_64
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 64,
     .spanishText =
         "Las piezas antiguas suelen llegar dañadas. Este mes estoy restaurando el filtro de polvo "
         "de uno de los cerebros artificiales. Es un trabajo lento y muy delicado.",
     .englishText =
         "Old pieces often arrive damaged. This month I am restoring the dust filter of one of the "
         "artificial brains. It is slow, painstaking and very delicate work."},
    // gen_voidBottle_79
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 79,
     .spanishText =
         "Ojalá los Ángeles fueran mejor compañía. Siempre están dispuestos a ayudar, pero a veces "
         "sospecho que hablan entre ellos de cosas que yo no alcanzo a comprender.",
     .englishText =
         "I wish the Angels were better company. They are always so obliging, but sometimes I "
         "suspect they talk among themselves about things far beyond my understanding."},
    // gen_voidBottle_124
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 124,
     .spanishText = "Hay una máquina en la isla que me intriga. Alberga más Llama Viva que ninguna "
                    "otra, quizá más incluso que el propio Serafín, y su modelo se prohibió casi "
                    "en cuanto salió de fábrica. ¿Por qué? Nadie ha querido responderme.",
     .englishText =
         "There is one machine on the island that intrigues me. It holds more of the Living Flame "
         "than any other, perhaps even more than the Seraphim itself, and its model was banned "
         "almost as soon as it was made. Why? Nobody will answer me."},
    // gen_voidBottle_136
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 136,
     .spanishText = "El Espectro no me inquieta; al contrario, me reconforta. Su mente y su cuerpo "
                    "andan separados, que es como me siento desde que llegué.",
     .englishText = "The Spectre does not unsettle me; it comforts me. Its mind and its body go "
                    "separate ways, just as mine have since I arrived."},
    // gen_voidBottle_212
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 212,
     .spanishText = "¿Por qué hay un solo conservador? Echo de menos tener a alguien con quien "
                    "hablar. No conozco pecado alguno que me haya hecho merecer semejante castigo.",
     .englishText = "Why is there only one curator? I long for someone to talk to. I know of no "
                    "sin I ever committed that could have earned me such a punishment."},
    // gen_voidBottle_258
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 258,
     .spanishText = "El portal en órbita sigue abierto, pero las grandes naves que tanto imagino "
                    "nunca llegan. Últimamente sus luces parpadean por las noches, y temo que mi "
                    "sueño esté a punto de convertirse en pesadilla.",
     .englishText = "The portal in orbit stays open, but the great ships I keep imagining never "
                    "come. Lately its lights have been blinking at night, and I fear my dream may "
                    "be turning into a nightmare."},
    // gen_voidBottle_392
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 392,
     .spanishText =
         "Tantos años de estudio para acabar relegada aquí. He averiguado el verdadero nombre de "
         "este mundo, y lo señala como un simple vertedero. Esto no es un museo: es una prisión.",
     .englishText =
         "All those years of study, only to be relegated here. I have learnt this world's true "
         "name, and it marks it as a dumping ground. This is no museum. It is a prison."},
    // gen_voidBottle_405
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 405,
     .spanishText = "El Caduceo ha vuelto a esparcir todas mis botellas por la isla. Cómo me "
                    "gustaría reparar esa máquina de una vez por todas.",
     .englishText = "The Caduceus has scattered all my bottles across the island yet again. I "
                    "would really like to repair that machine."},
    // gen_voidBottle_414
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 414,
     .spanishText = "Han infectado más planetas con su enfermedad. Nadie se atreve a nombrarlos. "
                    "Me alegra que mi Serafín fuera construido para resistir, pero temo que algún "
                    "día ataquen también esta isla.",
     .englishText =
         "They have infected more planets with their disease. Nobody dares to name them. I am glad "
         "my Seraphim was built to endure, but I dread the day they attack the island."},
    // gen_voidBottle_416
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 416,
     .spanishText = "Los fanáticos han lanzado un ionizador desafiando a los concilios. Si esto es "
                    "el fin, no puedo quedarme aquí fuera. Debo esconderme, deprisa.",
     .englishText = "The fanatics have launched an ionizer in defiance of the councils. If this is "
                    "the end, I cannot stay out here. I must hide, now."},
    // gen_voidBottle_417
    {.mass = 1,
     .isHoldable = true,
     .neededHands = 1,
     .bottleNumber = 417,
     .spanishText = "Les he borrado la mente a todos. Es el pecado supremo, pero era eso o verlos "
                    "enloquecer uno a uno. Puse mi misión por delante de vivir, y ahora me "
                    "arrepiento. Ya solo me queda la larga espera.",
     .englishText = "I have erased their minds. It is the ultimate sin, but it was that or "
                    "watching them go mad one by one. I put my mission before living, and now I "
                    "regret it. All that is left to me is the long wait."},
};

// Stops the build when the enum and the table differ in length, for example a new enumerator added
// without a row. It cannot catch two rows swapped; the ordering check below catches that for
// bottles.
static_assert(std::size(rows) == static_cast<std::size_t>(Book::count), "one row per book");

// The enum lists the bottles by ascending number; so must the rows, or a
// generator would hand out another bottle's page.
constexpr bool bottles_in_ascending_order() {
    // Starts below every positive number, so the first bottle passes whatever its number, as long
    // as that number is above zero.
    int previous = 0;
    for (const BookRow& row : rows) {
        // The old book has no number and is skipped, so its place in the table has no effect on
        // this check.
        if (!row.bottleNumber) continue;
        // The comparison is strict, so a repeated number fails as surely as a smaller one. After
        // 414 the next bottle must be at least 415; 416 passes.
        if (*row.bottleNumber <= previous) return false;
        previous = *row.bottleNumber;
    }
    return true;
}
// The function is constexpr and runs during compilation, so a table with bottles out of order
// never builds.
static_assert(bottles_in_ascending_order(), "bottle rows out of order");

// One language's texts of a book.
struct BookTexts {
    entityText::Texts texts;  // name forms, keywords and description
    std::string_view text;    // what reading it shows
};

// Every Spanish bottle shows this same description; only its name and keywords depend on its
// number.
constexpr std::string_view spanishBottleDescription =
    "Una pequeña ampolla de vidrio con un tenue brillo en su interior.";
constexpr std::string_view englishBottleDescription =
    "A small glass vial, with a faint glow inside of it.";

// There is only one bottle of each number, so even an indefinite mention of it
// takes the definite article: "ves la botella de vacío 3", "you see the void bottle 3".
classes::NameForms one_of_a_kind(classes::NameForms name) {
    // Only the indefinite form changes. The definite form and any other forms pass through as
    // es_feminine or en_singular built them.
    name.indefinite = name.definite;
    return name;
}

// The player may name a bottle by its number alone, or with the word for bottle.
// Spanish also takes the noun without its accent, since many type it that way.
entityText::Texts spanish_bottle_texts(int number) {
    // For bottle 43, n is "43", giving the name "botella de vacío 43" and the keywords "botella",
    // "botella de vacío", "botella de vacio", "botella de vacio 43", "botella 43" and "43".
    const std::string n = std::to_string(number);
    // The order of the keywords does not matter for finding the bottle, since a search compares
    // the typed phrase with each keyword as a whole text. Typing just "43" therefore finds it.
    return {.name = one_of_a_kind(entityText::es_feminine("botella de vacío " + n)),
            .keywords = {"botella", "botella de vacío", "botella de vacio", "botella de vacio " + n,
                         "botella " + n, n},
            .description = std::string(spanishBottleDescription)};
}

entityText::Texts english_bottle_texts(int number) {
    // For bottle 43 this gives the name "void bottle 43" and the keywords "bottle", "bottle 43"
    // and "43". English has no accent to allow for, so its list is shorter than the Spanish one.
    const std::string n = std::to_string(number);
    return {.name = one_of_a_kind(entityText::en_singular("void bottle " + n)),
            .keywords = {"bottle", "bottle " + n, n},
            .description = std::string(englishBottleDescription)};
}

// The old book's texts are fixed. Its row has no bottleNumber, so make_book calls this in place of
// spanish_bottle_texts.
entityText::Texts spanish_old_book_texts() {
    return {.name = entityText::es_masculine("libro viejo"),
            .keywords = {"libro", ""},
            .description = "Un libro increíblemente antiguo."};
}

// The English counterpart of spanish_old_book_texts, with "book" as its searchable keyword.
entityText::Texts english_old_book_texts() {
    return {.name = entityText::en_singular("old book", "an"),
            .keywords = {"book", ""},
            .description = "An incredibly ancient book."};
}

// Turns one row into a new book: the row gives the constructor arguments and both texts, and the
// terminal settings pick the language. Every call allocates a fresh object, so two calls for the
// same Book give two distinct books.
std::shared_ptr<book> make_book(Book which, const TerminalSettings& terminalSettings) {
    // Precondition: which names a real book, not Book::count, whose value equals the table's
    // length.
    const BookRow& row = rows[static_cast<std::size_t>(which)];
    // The arguments follow the row's first three fields in order: mass, isHoldable, neededHands.
    // That is 2, true, 1 for the old book and 1, true, 1 for each bottle.
    auto made = std::make_shared<book>(row.mass, row.isHoldable, row.neededHands);
    // Both languages are built on every call, though only one is kept. A row with a bottleNumber
    // gets the derived bottle texts; the row without one gets the old book's.
    const BookTexts spanish{.texts = row.bottleNumber ? spanish_bottle_texts(*row.bottleNumber)
                                                      : spanish_old_book_texts(),
                            .text = row.spanishText};
    const BookTexts english{.texts = row.bottleNumber ? english_bottle_texts(*row.bottleNumber)
                                                      : english_old_book_texts(),
                            .text = row.englishText};
    // in_language hands back one of the two bundles or null. On null, neither setter runs and the
    // book keeps whatever its constructor gave it.
    if (const BookTexts* chosen = entityText::in_language(terminalSettings, spanish, english)) {
        // set_texts applies the name forms, keywords and description. The reading text is a
        // separate member and is filled on the next line.
        entityText::set_texts(*made, chosen->texts);
        // The member is a std::string, so the view into the row's literal is copied into it.
        made->text = std::string(chosen->text);
    }
    return made;
}

}  // namespace

// Each generator is a thin wrapper that names one Book value. The only state is the constant
// table, so these may be called in any order and any number of times.
std::shared_ptr<book> gen_oldBook(const TerminalSettings& terminalSettings) {
    return make_book(Book::oldBook, terminalSettings);
}
// A bottle generator carries its bottle's number, which is also the row's bottleNumber.
// gen_voidBottle_3 reads row 1 and makes "void bottle 3" in English or "botella de vacío 3" in
// Spanish.
std::shared_ptr<book> gen_voidBottle_3(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_3, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_6(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_6, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_9(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_9, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_15(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_15, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_18(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_18, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_20(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_20, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_43(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_43, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_47(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_47, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_62(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_62, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_64(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_64, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_79(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_79, terminalSettings);
}
// Bottle numbers skip freely: 124 follows 79 in the table. Only their ascending order is enforced,
// not any spacing between them.
std::shared_ptr<book> gen_voidBottle_124(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_124, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_136(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_136, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_212(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_212, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_258(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_258, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_392(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_392, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_405(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_405, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_414(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_414, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_416(const TerminalSettings& terminalSettings) {
    return make_book(Book::voidBottle_416, terminalSettings);
}
std::shared_ptr<book> gen_voidBottle_417(const TerminalSettings& terminalSettings) {
    // The last bottle, 417, reads row 20, the final row of the table.
    return make_book(Book::voidBottle_417, terminalSettings);
}

}  // namespace bookData
