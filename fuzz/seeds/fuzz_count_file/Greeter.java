package examples;

/**
 * Says hello to the name given on the command line.
 */
public class Greeter {
    private final String name; // who is greeted

    public Greeter(String name) {
        this.name = name;
    }

    public String greet() {
        // The URL below sits in a string, so its "//" is code.
        return "Hello, " + name + " (http://example.com/hello)";
    }

    public static void main(String[] args) {
        String who = args.length > 0 ? args[0] : "world";
        System.out.println(new Greeter(who).greet());
    }
}
